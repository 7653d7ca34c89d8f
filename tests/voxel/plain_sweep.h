// Greedy meshing the plain way, cell by cell: the yardstick for the builders' results and for their speed.
#pragma once

#include "voxel/greedy_sweep.h"

namespace Brikkel {

// Turns one layer of faces into rectangles and empties the mask as it goes. Each rectangle starts
// at the first face left in row order, grows along `u` as far as it can, and only then along `v`,
// so the order of the quads is fixed.
inline void MergeMask(std::vector<TempBlock>& mask, Int3 size, int d, int plane, Quads& quads) {
    const int u = (d + 1) % 3, v = (d + 2) % 3;
    for (int j = 0, n = 0; j < size[v]; ++j) {
        for (int i = 0; i < size[u]; ++i, ++n) {
            const TempBlock face = mask[n];
            // No face here, or one that an earlier rectangle has taken.
            if (face.normal == 0)
                continue;
            const auto same = [&](const TempBlock& other) { return other.Equals(face); };
            const auto row = [&](int h) { return mask.begin() + n + h * size[u]; };
            int w = 1, h = 1;
            while (i + w < size[u] && same(mask[n + w]))
                ++w;
            // A further row counts only if it matches over the full width: below a row of 3 equal
            // faces, a row with 2 of them leaves `h` at 1.
            while (j + h < size[v] && std::all_of(row(h), row(h) + w, same))
                ++h;
            Vec3 b, du, dv;
            b[d] = float(plane), b[u] = float(i), b[v] = float(j), du[u] = float(w), dv[v] = float(h);
            // Cells are centred on whole numbers, so cell 0 reaches from -0.5 to 0.5.
            b -= 0.5f;
            quads.push_back({b, b + du, b + du + dv, b + dv, face});
            // Cleared faces have normal 0, which keeps them out of later rectangles.
            for (int k = 0; k < h; ++k)
                std::fill_n(row(k), w, TempBlock{});
        }
    }
}

inline Quads PlainSweep(const VoxelData& grid) {
    std::vector<TempBlock> cells(grid.CellCount());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (grid.Blocks[i].active)
            cells[i] = {grid.Blocks[i]._color32, 1};

    Quads quads;
    const Int3 size = grid.Size, stride{1, size.x, size.x * size.y};
    const TempBlock outside;
    for (int d = 0; d < 3; ++d) {
        const int u = (d + 1) % 3, v = (d + 2) % 3;
        const int layers = size[d], rows = size[v], columns = size[u], step = stride[d], columnStep = stride[u];
        std::vector<TempBlock> mask(columns * rows);
        // There is one plane more than there are layers: 2 layers give `s` = -1, 0 and 1, for
        // planes 0, 1 and 2.
        for (int s = -1; s < layers; ++s) {
            for (int j = 0, n = 0; j < rows; ++j) {
                // For `s` = -1 the index starts below zero, which is why `current` is read only
                // from layer 0 on.
                for (int i = 0, cell = s * step + j * stride[v]; i < columns; ++i, ++n, cell += columnStep) {
                    const TempBlock& current = s >= 0 ? cells[cell] : outside;
                    const TempBlock& next = s < layers - 1 ? cells[cell + step] : outside;
                    // Two solid or two empty neighbours have no face between them. Otherwise the
                    // solid one gives the colour, and the sign tells which side it is on.
                    mask[n] = current.active == next.active ? outside
                              : current.active              ? TempBlock{current.color, 0, -1}
                                                            : TempBlock{next.color, 0, 1};
                }
            }
            MergeMask(mask, size, d, s + 1, quads);
        }
    }
    return quads;
}

} // namespace Brikkel
