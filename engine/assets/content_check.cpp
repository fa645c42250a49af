/*
 * Loads the content, checks the objects in it and gives the problems as lines. Run gathers assets,
 * templates and scene objects, and a Visitor calls their Check and looks for required fields left
 * empty, also in objects that fields own. Named texts and the registered rules follow, once
 * m_objects is complete. The Visitor sets m_current and m_placedInScene for each object, so that
 * problems are reported at the right place. RunOn does this in a World of its own and adds the
 * errors logged meanwhile.
 */
#include "engine/assets/content_check.h"

#include "engine/assets/content_folders.h"
#include "engine/assets/private/resource_store.h"
#include "engine/assets/project_settings.h"
#include "engine/base/log.h"
#include "engine/reflection/codec.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::vector<void (*)(ContentCheck&)>& Rules() {
    // Static inside a function, so that it exists for the first ContentRule that registers, even
    // one constructed before the globals of this file.
    static std::vector<void (*)(ContentCheck&)> rules;
    return rules;
}

void Collect(GameObject& object, std::vector<Ref<Object>>& all) {
    // An object comes before its components, and a parent before its children.
    all.push_back(&object);
    for (int i = 0; i < object.ComponentCount(); ++i) all.push_back(&object.ComponentAt(i));
    for (Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), all);
}

/// The line of the scene's file that places the object: its own, or that of the nearest object above it that the
/// scene itself writes, such as the use of a template. None for an object that no scene holds.
SourceLocation PlacedInScene(const Object& object) {
    const auto* element = Cast<const SceneElement>(&object);
    if (!element || element->IsTemplate()) return {};
    Documents& documents = ResourceStore::Get().GetDocuments();
    const std::vector<std::string> paths = documents.ScenePaths(element->GetGameObject().GetScene().Name());
    const Documents::Entry* scene = paths.empty() ? nullptr : documents.Find(paths.front());
    if (!scene) return {};
    const std::string file = scene->file.string();
    for (const Transform* at = &element->GetGameObject().GetTransform(); at; at = at->Parent()) {
        const SourceLocation source = at->GetGameObject().Source();
        if (source.File() == file) return source;
    }
    return {};
}

/// Fields that the game cannot do without, left out of content or empty.
void CheckRequired(ContentCheck& check, const Type& type, const void* instance) {
    for (const Field& field : type.Fields()) {
        if (field.rule.empty && field.rule.empty(field.address(const_cast<void*>(instance))))
            check.Problem("{0} must not be left empty", field.name);
    }
}

/// Loads everything, and gives the scenes, which nothing else holds.
std::vector<std::unique_ptr<Scene>> LoadEverything(ResourceStore& store) {
    std::vector<std::unique_ptr<Scene>> scenes;
    Documents& documents = store.GetDocuments();
    for (const std::string& path : documents.PathsIn("")) {
        if (!IsScenePath(path)) {
            store.Load(path);
            continue;
        }
        scenes.push_back(store.BuildScene(path));
        // Each scene after the first of its name is reported at its own file: three of one name
        // give two problems.
        if (const std::string first = documents.ScenePaths(BaseName(path)).front(); first != path) {
            store.GetProblems().Add(SourceLocation(documents.Find(path)->file.string()), "{0} has the same name",
                                    first);
        }
    }
    return scenes;
}

}  // namespace

/// Checks an object, and then the records and objects that its fields own.
class ContentCheck::Visitor final : public FieldVisitor {
public:
    explicit Visitor(ContentCheck& check) : m_check(check) {}

    void Visit(Object& object) {
        m_check.m_current = object.Source();
        m_check.m_placedInScene = PlacedInScene(object);
        // A check that throws becomes a problem of its object, and the remaining objects are still
        // checked.
        try {
            object.Check(m_check);
            CheckRequired(m_check, object.GetType(), &object);
            WalkFields(object.GetType(), &object, *this);
        } catch (const std::exception& failure) {
            m_check.Problem("{0}: {1}", object.GetType().Name(), failure.what());
        }
        m_check.m_placedInScene = {};
    }

    std::vector<Ref<Object>> owned;

private:
    void VisitOwned(Object& object) override {
        // Kept aside, because Run is looping over m_objects at this time, and adding to that list
        // could move its storage.
        owned.push_back(&object);
        const SourceLocation holder = m_check.m_current;
        // An owned object without a known place is reported at its holder's. The holder's place is
        // set back afterwards for the fields still to come.
        if (object.Source().IsKnown()) m_check.m_current = object.Source();
        object.Check(m_check);
        CheckRequired(m_check, object.GetType(), &object);
        m_check.m_current = holder;
    }
    ContentCheck* GetCheck() override { return &m_check; }

    ContentCheck& m_check;
};

void ContentCheck::Missing(std::string_view path, const Type& type) {
    const Documents::Entry* entry = ResourceStore::Get().GetDocuments().Find(path);
    if (entry) return ProblemAt(SourceLocation(entry->file.string()), "the game needs its {0} here", type.Name());
    // Where it would be: in the folder that holds the project's settings at their own resource path.
    std::filesystem::path file = std::string(path) + ".yaml";
    if (const Documents::Entry* settings = ResourceStore::Get().GetDocuments().Find(ProjectSettings::Path)) {
        std::filesystem::path folder = settings->file;
        // Goes up once for each part of the settings' resource path. If that were config/game, in
        // /data/config/game.yaml, two steps would lead to /data, and a missing items/sword would
        // be expected at /data/items/sword.yaml. Without settings the file stays relative.
        for ([[maybe_unused]] const auto& part : std::filesystem::path(ProjectSettings::Path))
            folder = folder.parent_path();
        file = folder / file;
    }
    ProblemAt(SourceLocation(file.string()), "the game needs this file, its {0}", type.Name());
}

void ContentCheck::Add(SourceLocation where, const std::string& message) {
    // A problem that lies in another file, such as a template's, is filed under the scene's line
    // that places the object, with its own place in brackets.
    if (m_placedInScene.IsKnown() && where.IsKnown() && where.File() != m_placedInScene.File()) {
        return m_problems.Add(m_placedInScene, "{0} ({1})", message, where.ToString());
    }
    m_problems.Add(where, "{0}", message);
}

ContentRule::ContentRule(void (*check)(ContentCheck&)) { Rules().push_back(check); }

std::vector<std::string> ContentCheck::Run() {
    ResourceStore& store = ResourceStore::Get();
    // Comes before the loading, whose problems are fetched from the store at the end.
    store.KeepProblems();
    // Held until Run returns: nothing else keeps the scenes, and their objects would be gone
    // before the Visitor reached them.
    const std::vector<std::unique_ptr<Scene>> scenes = LoadEverything(store);

    ContentCheck check;
    for (Asset* asset : store.Assets()) check.m_objects.push_back(asset);
    for (GameObject* root : Scenes::Templates().Roots()) Collect(*root, check.m_objects);
    for (const auto& scene : scenes) {
        for (GameObject* root : scene->Roots()) Collect(*root, check.m_objects);
    }

    Visitor visitor(check);
    for (Object* object : check.m_objects) {
        if (object) visitor.Visit(*object);
    }
    // Added only now, so that the rules see the owned objects too, while the loop above does not
    // visit them a second time.
    check.m_objects.insert(check.m_objects.end(), visitor.owned.begin(), visitor.owned.end());
    for (const ResourceStore::NamedText& text : store.Texts()) {
        check.m_current = text.where;
        text.kind.check(check, text.where, text.text, text.kind.scope);
    }
    for (const auto rule : Rules()) rule(check);

    std::vector<std::string> lines = store.GetProblems().Lines();
    lines.insert(lines.end(), check.m_problems.Lines().begin(), check.m_problems.Lines().end());
    return lines;
}

ContentCheck::Findings ContentCheck::RunOn(const ContentFolders& folders) {
    Findings findings;
    // Listens before the World is made, so that errors from its construction and from mounting the
    // folders are collected too. Lines of other levels are left out.
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) findings.errors.emplace_back(line);
    });
    const World world;
    folders.Mount();
    findings.problems = Run();
    return findings;
}

}  // namespace Engine
