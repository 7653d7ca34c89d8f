/*
 * Makes textures that carry their subject along as a function to be called later. PictureOf
 * records the object's pieces at once, while PictureOfModel puts off loading and building until
 * the function runs.
 */
#include "engine/render/picture.h"

namespace Drevolt {
namespace {

std::shared_ptr<Texture> Commission(StillLife subject) {
    std::shared_ptr<Texture> picture = Texture::Target(subject.options.size);
    picture->subject = std::make_shared<StillLife>(std::move(subject));
    return picture;
}

} // namespace

std::shared_ptr<Texture> PictureOf(const Object& object, const PictureOptions& options) {
    const Mat4 intoSubject = glm::inverse(object.Matrix());
    std::vector<StillLife::Piece> pieces;
    for (const Renderer* renderer : object.AllInTree<Renderer>()) {
        if (!renderer->IsEnabled() || renderer->WorldBounds().IsEmpty())
            continue;
        // The piece holds its own list of materials because Describe leaves the drawable pointing
        // at the list inside the renderer, which may be gone by the time the picture is drawn.
        StillLife::Piece& piece = pieces.emplace_back(StillLife::Piece{.materials = renderer->materials});
        renderer->Describe(piece.drawable);
        piece.drawable.bounds = piece.drawable.bounds.Transformed(intoSubject);
        // Each matrix, rigid or skinned, ends in world space, so multiplying from the left by the
        // inverse moves it into the subject's space.
        for (Mat4& matrix : piece.drawable.pose)
            matrix = intoSubject * matrix;
    }
    return Commission({options, [pieces = std::move(pieces)] { return pieces; }});
}

std::shared_ptr<Texture> PictureOfModel(std::string name, const PictureOptions& options, Palette recolored) {
    return Commission({options, [name = std::move(name), recolored = std::move(recolored)] {
                           const std::shared_ptr<const Model> model = Model::Load(name, recolored);
                           const ModelMesh built = model->Flattened().Build(model->SolidMaterial());
                           const Drawable drawable{.mesh = built.mesh, .pose = {Mat4{}}, .bounds = built.mesh->bounds};
                           return std::vector{StillLife::Piece{drawable, built.materials}};
                       }});
}

} // namespace Drevolt
