#pragma once
#include <functional>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/TemplateRoot.h"

namespace engine {

// An authored object hierarchy that the game creates copies of: ships, weapons, projectiles, ad
// screens. A template is its data (a record of the authored values) plus a builder that makes one
// copy of the hierarchy from that data. The data is readable without creating anything: the
// catalogue and the shop read a ship's price and icon through Data().
//
// Defining one from a file: the data type is an asset kind (KIND and Read) with, in addition,
//   static void Build(const Data& data, GameObject& root);
// and the file holds the data's fields plus an optional "root" (see TemplateRoot):
//   Prefabs/Ships/Falcon.json: {"type": "ShipTemplate", "hp": 100, "price": 0, ...}
// Resources::Load<Template<ShipTemplate>>("Prefabs/Ships/Falcon") gives the template;
// Load<ShipTemplate>(same path) gives the bare data.
// Defining one in code (a template that is scene assembly rather than data): construct it with
// the data, any builder callable and the root, and register it with Resources::Add under its path
// (e.g. "Prefabs/AdScreen"); it then loads by path and by folder like a file. Such a data type
// needs KIND and may lack Read and Build.
//
// Instancing, the rules the builders rely on:
// 1. The root is created with the root's name, made inactive and given the template's local
//    placement; Instantiate(position, rotation, parent) then sets its world position and rotation.
// 2. The builder runs with the root still inactive: it adds the root's components, creates the
//    children under the root, and sets every authored field, including the references between
//    the copy's own objects, which point inside this copy because the builder just made them.
// 3. The root is activated if the template's root is active. Only then do Awake and OnEnable run
//    (parent before children), so they see the authored values and intact references. An inactive
//    template root stays inactive, and its components wake when someone activates it.
// Every call builds a new, independent copy; the template's data is never written to.
template <class TData>
class Template {
public:
    using Builder = std::function<void(const TData& data, GameObject& root)>;
    static constexpr std::string_view KIND = TData::KIND;

    Template() = default;
    Template(TData data, Builder builder, TemplateRoot root = {})
        : _data(std::move(data)), _builder(std::move(builder)), _root(std::move(root)) {}

    const TData& Data() const { return _data; }
    const TemplateRoot& Root() const { return _root; }

    // At the scene root, with the template's own placement.
    GameObject& Instantiate() const { return Finish(Begin(nullptr)); }
    // Under `parent`, keeping the template's placement as the local placement.
    GameObject& Instantiate(Transform& parent) const { return Finish(Begin(&parent)); }
    // At a world position and rotation, under `parent` when given.
    GameObject& Instantiate(const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr) const {
        GameObject& root = Begin(parent);
        root.transform().SetPositionAndRotation(position, rotation);
        return Finish(root);
    }

    static bool Read(AssetReader& reader, Template& out) {
        if constexpr (requires(AssetReader & r, TData & d, GameObject & g) {
                          { TData::Read(r, d) } -> std::same_as<bool>;
                          TData::Build(std::as_const(d), g);
                      }) {
            out._root.Name = std::string(reader.AssetName());
            if (!reader.Optional("root", out._root, out._root) || !TData::Read(reader, out._data))
                return false;
            out._builder = &TData::Build;
            return reader.Ok();
        } else {
            return reader.Fail("type", "this kind of template is assembled in code only");
        }
    }

private:
    GameObject& Begin(Transform* parent) const {
        GameObject& root = GameObject::Create(_root.Name, parent);
        root.SetActive(false);
        _root.ApplyLocalPlacement(root.transform());
        return root;
    }

    GameObject& Finish(GameObject& root) const {
        if (_builder) _builder(_data, root);
        if (_root.Active) root.SetActive(true);
        return root;
    }

    TData _data{};
    Builder _builder;
    TemplateRoot _root;
};

}  // namespace engine
