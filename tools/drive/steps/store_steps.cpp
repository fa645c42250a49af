// "STORE.PATH OP VALUE", "objects NAME OP N", "fill PATH OP AMOUNT", "letters PATH OP PIXELS" and "shader PATH FLOAT
// OP VALUE" after wait and expect, and keep, which holds a property's value for those to reckon with.

#include <cctype>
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

/// What `keep` holds, by name.
std::map<std::string, std::string>& Kept() {
    static std::map<std::string, std::string> values;
    return values;
}

/// The value of a property of a loaded store, read now, as the steps write it.
std::function<std::string()> ReadProperty(const std::string& condition) {
    const std::vector<std::string> path = Split(condition, ".");
    return [&type = StoreClass(path.front()), path] {
        Value value = FindStore(type);
        for (const std::string& name : std::span(path).subspan(1)) value = Follow(value, name);
        return Describe(value);
    };
}

/// A kept value by its name, or the word as it stands.
std::string Term(const std::string& word) {
    const std::string* kept = FindValue(Kept(), word);
    return kept ? *kept : word;
}

/// A value, a kept one, or a sum of numbers and kept numbers, as in "start + pay - 13000". Reckoned when it is read,
/// since what was kept stays so.
std::string ReadValue(Words& words) {
    const std::string first = words.Word("a value");
    std::string value = Term(first);
    std::optional<double> sum;
    while (true) {
        const bool plus = words.Take("+");
        if (!plus && !words.Take("-")) break;
        if (!sum) sum = ParseDouble(value);
        const std::string word = words.Word("a number or a kept value");
        const std::optional<double> term = ParseDouble(Term(word));
        if (!sum || !term) throw Failure("cannot add \"{0}\" and \"{1}\": a sum is of numbers", value, Term(word));
        *sum += plus ? *term : -*term;
    }
    return sum ? ToText(*sum) : value;
}

Question ComparesProperty(Words& words) {
    const auto found = ReadProperty(words.Word("a condition"));
    const Operator holds = ReadOperator(words);
    const std::string wanted = ReadValue(words);
    return {[=] { return holds(Compare(found(), wanted)); },
            [=] { return Format("{0}, against {1}", found(), wanted); }};
}

/// The first whole number in a wording, with its groups of digits run together, as in "12,480", "12 480" or "-5"; none
/// without one.
std::string FirstNumber(std::string_view wording) {
    static constexpr std::string_view separators[] = {",", ".", " ", "\u00a0", "\u202f"};
    const auto digitAt = [&](std::size_t at) {
        return at < wording.size() && std::isdigit(static_cast<unsigned char>(wording[at]));
    };
    std::size_t at = 0;
    while (at < wording.size() && !digitAt(at)) ++at;
    if (at == wording.size()) return "none";
    std::string number = at > 0 && wording[at - 1] == '-' ? "-" : "";
    while (digitAt(at)) {
        number += wording[at++];
        for (const std::string_view separator : separators) {
            if (wording.substr(at).starts_with(separator) && digitAt(at + separator.size())) {
                at += separator.size();
                break;
            }
        }
    }
    return number;
}

/// The number that the first text on screen whose object's path ends with these names shows; none without one.
std::string ShownNumber(const std::string& path) {
    for (Text* text : TextsOnScreen()) {
        if (("/" + text->Path()).ends_with("/" + path)) return FirstNumber(Wording(*text));
    }
    return "none";
}

/// `keep NAME STORE.PATH`, or `keep NAME shown PATH` for the number that a text shows: what it is now, under that
/// name, for the values of the comparisons after.
void Keep(Driver&, Words& words) {
    const std::string name = words.Word("a name for the value");
    if (ParseDouble(name)) throw Failure("a kept value's name is not a number");
    const std::string value =
        words.Take("shown") ? ShownNumber(words.Word("an object's path")) : ReadProperty(words.Word("a property"))();
    words.ExpectEnd();
    if (value == "none") throw Failure("there is no value to keep");
    Kept()[name] = value;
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
    return {[=, wanted = ReadValue(words)] { return holds(Compare(found(), wanted)); }, found};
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
    return {[=, wanted = ReadValue(words)] { return holds(Compare(found(), wanted)); }, found};
}

/// How high the letters of the first text on screen whose object's path ends with these names stand, in window pixels,
/// at the size that the text has shrunk to so as to fit: what a player has to read. None while there is no such text.
Question ComparesLetters(Words& words) {
    const auto found = [path = words.Word("an object's path")] {
        for (Text* text : TextsOnScreen()) {
            if (!("/" + text->Path()).ends_with("/" + path)) continue;
            const RectTransform& rect = text->GetRect();
            const Vector2 local = rect.LocalRect().Size(), screen = rect.ScreenRect().Size();
            const float scale = local.x > 0 ? screen.x / local.x : local.y > 0 ? screen.y / local.y : 0;
            return ToText(text->FittedSize() * scale);
        }
        return std::string("none");
    };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = ReadValue(words)] { return holds(Compare(found(), wanted)); }, found};
}

/// A float that an image's material gives its shader, as an effect on it drives. None without such a material.
Question ComparesShaderFloat(Words& words) {
    const auto found = [path = words.Word("an object's path"), name = words.Word("a float of a shader")] {
        const Image* image = ImageAt(path);
        const Material* material = image ? image->GetMaterial() : nullptr;
        return material && material->HasProperty(name) ? ToText(material->GetFloat(name)) : "none";
    };
    const Operator holds = ReadOperator(words);
    return {[=, wanted = ReadValue(words)] { return holds(Compare(found(), wanted)); }, found};
}

const Step keep("keep", &Keep);
const Condition property("", &ComparesProperty);
const Condition objects("objects", &CountsObjects);
const Condition fill("fill", &ComparesFill);
const Condition letters("letters", &ComparesLetters);
const Condition shader("shader", &ComparesShaderFloat);

}  // namespace
}  // namespace Drive
