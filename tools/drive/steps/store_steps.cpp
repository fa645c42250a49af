// "STORE.PATH OP VALUE", "objects NAME OP N", "fill PATH OP AMOUNT" and "shader PATH FLOAT OP VALUE" after wait and
// expect.

#include <compare>
#include <map>

#include "engine/assets/loaded_assets.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "framework/ui/binding/data_store.h"
#include "tools/drive/on_screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

using Kestrune::DataStoreObject;

/// The class of that name, or for "Global" the class `UIGlobalDataStore`.
const Type& StoreClass(const std::string& name) {
    for (const std::string& candidate : {"UI" + name + "DataStore", name}) {
        if (const Type* type = Type::Find(candidate, &TypeOf<DataStoreObject>())) return *type;
    }
    throw Failure("\"{0}\" is neither a condition nor a data store", name);
}

/// None while no such store is loaded.
Value FindStore(const Type& type) {
    for (Asset* asset : LoadedAssets()) {
        if (asset->GetType().Is(type)) return asset;
    }
    return {};
}

/// A number picks an entry of a list. None has every property, as none.
Value Follow(const Value& holder, const std::string& name) {
    if (holder.IsNone()) return {};
    Object* object = holder.If<Object>();
    const std::optional<int> index = ParseInt(name);
    const Property* property = object ? object->GetType().FindProperty(index ? "Item" : name) : nullptr;
    if (!property) throw Failure("{0} has no property \"{1}\"", holder.ToString(), name);
    return property->get(*object, index.value_or(0));
}

std::string Describe(const Value& value) {
    if (const bool* truth = value.If<bool>()) return *truth ? "true" : "false";
    return value.IsNone() ? "none" : value.ToString();
}

/// Numbers have an order; other texts are only equal or not.
std::partial_ordering Compare(const std::string& found, const std::string& wanted) {
    const auto left = ParseDouble(found), right = ParseDouble(wanted);
    if (left && right) return *left <=> *right;
    return found == wanted ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

using Operator = bool (*)(std::partial_ordering);

Operator ReadOperator(Words& words) {
    static const std::map<std::string, Operator> operators{
        {"==", [](std::partial_ordering order) { return std::is_eq(order); }},
        {"!=", [](std::partial_ordering order) { return std::is_neq(order); }},
        {"<", [](std::partial_ordering order) { return std::is_lt(order); }},
        {"<=", [](std::partial_ordering order) { return std::is_lteq(order); }},
        {">", [](std::partial_ordering order) { return std::is_gt(order); }},
        {">=", [](std::partial_ordering order) { return std::is_gteq(order); }}};
    const std::string word = words.Word("a comparison");
    if (const Operator* found = FindValue(operators, word)) return *found;
    throw Failure("\"{0}\" is not one of ==, !=, <, <=, > and >=", word);
}

Question ComparesProperty(Words& words) {
    const std::vector<std::string> path = Split(words.Word("a condition"), ".");
    const auto found = [&type = StoreClass(path.front()), path] {
        Value value = FindStore(type);
        for (const std::string& name : std::span(path).subspan(1)) value = Follow(value, name);
        return Describe(value);
    };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = words.Word("a value")] { return holds(Compare(found(), wanted)); }, found};
}

/// Active or not, in every loaded scene: what a pool has made shows here.
int CountObjectsNamed(const std::string& name) {
    int count = 0;
    const std::function<void(const Transform&)> visit = [&](const Transform& transform) {
        count += transform.GetGameObject().Name() == name;
        for (const Transform* child : transform.Children()) visit(*child);
    };
    for (const Scene* scene : Scenes::Loaded()) {
        for (const GameObject* root : scene->Roots()) visit(root->GetTransform());
    }
    return count;
}

Question CountsObjects(Words& words) {
    const auto found = [name = words.Word("an object's name")] { return ToText(CountObjectsNamed(name)); };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = words.Word("a number")] { return holds(Compare(found(), wanted)); }, found};
}

/// The first image on screen whose object's path ends with these names, such as "hits/share/fill".
const Image* ImageAt(const std::string& path) {
    for (Graphic* graphic : GraphicsOnScreen()) {
        const Image* image = Cast<Image>(graphic);
        if (image && ("/" + image->Path()).ends_with("/" + path)) return image;
    }
    return nullptr;
}

/// What a gauge shows. None while there is no such image.
Question ComparesFill(Words& words) {
    const auto found = [path = words.Word("an object's path")] {
        const Image* image = ImageAt(path);
        return image ? ToText(image->FillAmount()) : "none";
    };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = words.Word("an amount")] { return holds(Compare(found(), wanted)); }, found};
}

/// A float that an image's material gives its shader, as an effect on it drives. None without such a material.
Question ComparesShaderFloat(Words& words) {
    const auto found = [path = words.Word("an object's path"), name = words.Word("a float of a shader")] {
        const Image* image = ImageAt(path);
        const Material* material = image ? image->GetMaterial() : nullptr;
        return material && material->HasProperty(name) ? ToText(material->GetFloat(name)) : "none";
    };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = words.Word("a value")] { return holds(Compare(found(), wanted)); }, found};
}

const Condition property("", &ComparesProperty);
const Condition objects("objects", &CountsObjects);
const Condition fill("fill", &ComparesFill);
const Condition shader("shader", &ComparesShaderFloat);

}  // namespace
}  // namespace Drive
