// Tools for preparing soldier models by hand.
#pragma once

#include <algorithm>

#include "engine/render/renderer.h"

namespace Drevolt {

/// Copies a skinned mesh's texture coordinates out and back. Writing changes the mesh for all who use it.
class BoneTool : public Component {
public:
    std::vector<Vec2> BoneList1;
    Ref<SkinnedMeshRenderer> meshRenderer;

    void ReadBone() { BoneList1 = meshRenderer->mesh->uvs; }
    void WriteBone() {
        meshRenderer->mesh->uvs = BoneList1;
        meshRenderer->mesh->MarkChanged();
    }
};

/// Reads one skinned mesh's bones, and binds another to a list.
class BoneCopy : public Component {
public:
    Refs<Object> Bones, Bones2;
    Ref<SkinnedMeshRenderer> skinned, skinned2;
    bool needRe = false; ///< reverse `Bones2` before binding

    void ReadBone() { Bones = skinned->bones; }
    void SetBone() {
        if (needRe)
            std::ranges::reverse(Bones2);
        skinned2->bones = Bones2;
    }
};

/// Keeps the skinned mesh beside it bound to another's bones.
class DebugRig : public Component {
public:
    Ref<SkinnedMeshRenderer> skinned, skinned2;

private:
    void OnStart() override { skinned2 = Get<SkinnedMeshRenderer>(); }
    void OnFrame() override {
        if (skinned && skinned2)
            skinned2->bones = skinned->bones;
    }
};

} // namespace Drevolt
