// Turns a map's layout into objects: ground and props merged into chunks, colliders, buildings, water and the edge.
#pragma once

#include "content/maps/layout.h"

namespace Drevolt {

class Scenery {
public:
    static constexpr int kChunksAcross = 8;
    /// The meshes are made in this many portions, for a loading screen to spread over its frames.
    static constexpr int kPortions = 10;

    explicit Scenery(const std::string& map);

    const MapLayout& Layout() const { return layout_; }
    void MeshNextPortion();
    /// Meshes what is left first.
    void AddToScene();

private:
    /// A square of the grid or a sector of the backdrop.
    struct Chunk {
        std::vector<const MapLayout::PlacedProp*> props;
        ModelMesh ground, distantGround;
        ModelMesh far, mid;
        std::array<ModelMesh, 4> near; ///< by quarters: it is drawn over too short a range for a whole square
    };

    void MeshSquare(int index);
    void MeshSector(int index);
    /// Those of a chunk's props that stand within `area`.
    ModelMesh MeshProps(const Chunk& chunk, Detail detail, Rect area = {Vec2{-INFINITY}, Vec2{INFINITY}}) const;
    void AddChunks(Object& parent) const;
    void AddColliders(Object& parent) const;

    MapLayout layout_;
    std::shared_ptr<Material> groundMaterial_, propMaterial_;
    std::vector<Chunk> chunks_;
    int portionsMeshed_ = 0;
};

} // namespace Drevolt
