/*
 * Describes a kind of state and makes the objects that run it. A definition comes either from
 * content, where Read fills it and OnLoaded adds the written links, or from OfClass, which builds
 * one from the attributes of a class. Points get their numbers from their place in m_statePoints,
 * and BindLinks turns the names in links into those numbers, so the points must be in place before
 * it runs. CreateStateObject then gives a new plain state at each call, or the one shared
 * component.
 */
#include "framework/core/states/state_def.h"

#include "engine/reflection/reflect.h"
#include "framework/core/graphs/graph_check.h"
#include "framework/core/graphs/graph_links.h"
#include "framework/core/graphs/graph_reader.h"
#include "framework/core/states/state_attributes.h"
#include "framework/core/states/state_machine.h"
#include "framework/core/states/state_settings.h"

namespace {

WorldLocal<std::map<std::string, Ref<StateDef>>> definitionsByClass;

/// "Owner+state_Wait"
std::string ContentName(const Type& type) { return ReplaceAll(type.FullName(), "::", "+"); }

// The sort is stable, so links that compare equal stay in the order in which they were added. An
// end that did not bind has index -1, and such links are erased only after every link has been
// tried.
void BindAll(const StateDef& definition, const StateRef* child, std::vector<StateLink>& links) {
    std::ranges::stable_sort(links, [](const StateLink& a, const StateLink& b) { return a.CompareTo(b) < 0; });
    for (StateLink& link : links) definition.BindLink(child, link);
    std::erase_if(links, [](const StateLink& link) { return link.FromIndex < 0 || link.DestIndex < 0; });
}

}  // namespace

REFLECT(StateDef, Asset) {
    FIELD(m_groupId);
    FIELD(m_dataKeys);
    FIELD(m_prefabResourcePath);
    FIELD(m_sceneName);
    FIELD(m_makeActiveScene);
    FIELD(m_scenePath);
    FIELD(m_disableGameObject);
    FIELD(m_loadChildStates);
    READER(Read);
}

StateDef::StateDef() : m_writtenLinks(std::make_unique<GraphLinks>()) { TakePointsFromClass(); }

// Defined here because destroying m_writtenLinks needs the whole GraphLinks class, which the
// header only declares.
StateDef::~StateDef() = default;

void StateDef::Read(Reader& reader, const Node& node) { GraphReader(reader, *this).Read(node); }

void StateDef::OnLoaded() { m_writtenLinks->AddTo(*this); }

void StateDef::Check(ContentCheck& check) const { GraphCheck::Definition(*this, *m_writtenLinks, check); }

StateDef& StateDef::OfClass(const Type& type) {
    Ref<StateDef>& definition = (*definitionsByClass)[type.FullName()];
    if (!definition) {
        definition = &CreateAsset<StateDef>();
        definition->SetName(ContentName(type));
        definition->SetStateType(&type);
        // SetStateType only stores the class, and the constructor ran before there was one, so the
        // points are taken again.
        definition->TakePointsFromClass();
    }
    return *definition;
}

void StateDef::TakePointsFromClass() {
    const Type& type = m_stateType ? *m_stateType : TypeOf<Object>();
    const auto* entries = type.Attribute<StateEntries>();
    const auto* exits = type.Attribute<StateExits>();
    SetStatePoints(entries ? entries->names : std::vector<std::string>{"enter"},
                   exits ? exits->names : std::vector<std::string>{"exit"});
    if (const auto* keys = type.Attribute<StateDataKeys>()) m_dataKeys = keys->names;
}

const Type* StateDef::FindStateClass(std::string_view name) {
    const std::vector<std::string> pieces = Split(name, ",", EmptyPieces::Drop);
    if (pieces.empty()) return nullptr;

    // "Gate+state_Ask" and "Gate.state_Ask" both become "Gate::state_Ask".
    const std::string whole = ReplaceAll(ReplaceAll(name, "+", "::"), ".", "::");
    for (const Type* type : Type::All()) {
        if (EqualsIgnoreCase(type->FullName(), whole) && type->Fulfils<IState>()) return type;
    }
    std::vector<const Type*> matches = Type::FindAll(pieces.front());
    std::erase_if(matches, [](const Type* type) { return !type->Fulfils<IState>(); });
    // Several matching state classes give null, as does no match, so an ambiguous name never picks
    // one by chance.
    return matches.size() == 1 ? matches.front() : nullptr;
}

Color StateDef::Tint() const {
    StateSettings* settings = StateSettings::Instance();
    return settings ? settings->GetGroup(m_groupId).Tint : StateGroup().Tint;
}

bool StateDef::IsComponent() const {
    return !m_prefabResourcePath.empty() || (m_stateType && m_stateType->Is(TypeOf<Component>()));
}

void StateDef::SetPrefabResourcePath(std::string_view path) {
    constexpr std::string_view Folder = "Resources";
    if (const auto at = path.find(Folder); at != path.npos) {
        // "Assets/Resources/UI/Menu.prefab" ends up as "UI/Menu": the cut is 7 + 9 + 1 = 17
        // characters, the last one being the slash. The min covers a path that ends at the folder
        // name, where removing more than its length would be undefined.
        path.remove_prefix(std::min(at + Folder.size() + 1, path.size()));
    }
    m_prefabResourcePath = ReplaceAll(path, ".prefab", "");
}

void StateDef::SetStatePoints(const std::vector<std::string>& entries, const std::vector<std::string>& exits) {
    m_statePoints.clear();
    for (const std::string& name : entries) m_statePoints.emplace_back(name, StatePointType::Entry);
    for (const std::string& name : exits) m_statePoints.emplace_back(name, StatePointType::Exit);
}

std::vector<std::string> StateDef::PointNames(StatePointType type) const {
    std::vector<std::string> names;
    for (const StatePoint& point : m_statePoints) {
        if (point.PointType() == type) names.push_back(point.Name());
    }
    return names;
}

// The number counts entries and exits together: with the entry "enter" and the exits "yes" and
// "no", the exit "no" is 2, whereas RequestExit by number calls it 1.
int StateDef::PointIndex(std::string_view name, StatePointType type) const {
    for (int i = 0; i < CountOf(m_statePoints); ++i) {
        if (m_statePoints[i].PointType() == type && EqualsIgnoreCase(m_statePoints[i].Name(), name)) return i;
    }
    return -1;
}

StateRef* StateDef::GetStateReference(std::string_view id) const {
    const auto* found = FindIf(StateRefs, [&](const auto& child) { return child && child->UniqueID() == id; });
    return found ? found->get() : nullptr;
}

void StateDef::BindLinks() {
    for (const auto& child : StateRefs) {
        if (child) BindAll(*this, child.get(), child->Links());
    }
    BindAll(*this, nullptr, EntryLinks);
}

void StateDef::BindLink(const StateRef* child, StateLink& link) const {
    using enum StatePointType;
    const StateRef* destination = GetStateReference(link.StateID);
    // Without a child the link starts at one of this definition's own entries; when StateID
    // matches no child, it leads to one of its own exits. An entry link can therefore run straight
    // through to an exit.
    link.FromIndex = child ? child->PointIndex(link.From, Exit) : PointIndex(link.From, Entry);
    link.DestIndex = destination ? destination->PointIndex(link.Dest, Entry) : PointIndex(link.Dest, Exit);
}

std::shared_ptr<IState> StateDef::CreateStateObject(StateMachine* machine) {
    // Without a prefab, a proxy or a definition with no class gets no state object from here.
    if (m_prefabResourcePath.empty() && (!m_stateType || IsProxy())) return nullptr;
    if (!IsComponent()) return std::dynamic_pointer_cast<IState>(std::shared_ptr(m_stateType->Create()));
    if (!m_sceneObject) m_sceneObject = CreateSceneObject(machine);
    // This pointer has an empty owner, so letting go of it never destroys the component.
    return {std::shared_ptr<void>(), m_sceneObject.Get()};
}

IState* StateDef::CreateSceneObject(const StateMachine* machine) {
    GameObject* object = nullptr;
    if (m_prefabResourcePath.empty()) {
        object = &GameObject::Create(Name());
        object->AddComponent(*m_stateType);
    } else if (const auto* prefab = Resources::Load<GameObject>(m_prefabResourcePath)) {
        object = &Instantiate(*prefab);
    } else {
        Log::Warning("Could not find prefab {0}.", m_prefabResourcePath);
        return nullptr;
    }
    AttachToParent(*object, machine);
    return FindState(*object, m_stateType);
}

std::string StateDef::SceneObjectName() const {
    const auto* component = Cast<Component>(m_sceneObject);
    return component ? Format("{0} ({1})", component->Name(), component->GetType().Name()) : "none";
}

IState* StateDef::FindState(const GameObject& object, const Type* type) {
    for (IState* state : object.GetComponents<IState>()) {
        if (!type || Cast<Object>(state)->GetType().Is(*type)) return state;
    }
    return nullptr;
}

Transform* StateDef::GetParentToAttachTo(const StateMachine* machine) const {
    if (!machine) return nullptr;
    Transform* below = m_scenePath.empty() ? nullptr : machine->ParentStatesTo().Find(m_scenePath);
    // A path that is empty or not found falls back to the machine's own parent transform.
    return below ? below : &machine->ParentStatesTo();
}

void StateDef::AttachToParent(GameObject& object, const StateMachine* machine) const {
    if (Transform* parent = GetParentToAttachTo(machine)) object.GetTransform().SetParent(parent, Keep::LocalPose);
}
