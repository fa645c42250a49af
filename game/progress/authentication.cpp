/*
 * Owns the cloud credentials and the sync manager and drives the save owners through one list,
 * m_datasets. Enter makes the credentials and empties the lists; only then can CreateDataSets make
 * the manager, register the owners and have them open their datasets. From then on Execute writes
 * dirty owners each frame, and Sync starts their exchange with the cloud. Static calls such as
 * Sync and RateApp reach the object through s_instance, which Awake sets.
 */
#include "game/progress/authentication.h"

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/reflection/reflect.h"
#include "game/combat/ship_manager.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/item_serialization.h"
#include "game/progress/quest_serialization.h"
#include "game/reporting/social_flow.h"
#include "game/views/ui_options_data_store.h"

REFLECT(Kestrune::Authentication, StateBehaviour) {
    FIELD(m_identityPoolId);
    FIELD(m_appLink);
    FIELD(m_googleStoreUrl);
    FIELD(m_appleStoreUrl);
    FIELD(m_amazonStoreUrl);
}

namespace Kestrune {

namespace {

WorldLocal<Ref<Authentication>> s_instance;

/// Every cloud identity and dataset of the game lies in this region.
constexpr std::string_view c_region = "eu-west-1";
/// The name by which the identity knows a social login.
const std::string c_socialProvider = "social";

}  // namespace

Authentication* Authentication::Instance() { return s_instance->Get(); }

Services::CognitoSyncManager& Authentication::SyncManager() {
    Authentication& instance = Require(Instance());
    // An empty optional must not be dereferenced, so Require is handed a null pointer until
    // CreateDataSets has made the manager.
    return Require(instance.m_syncManager ? &*instance.m_syncManager : nullptr);
}

void Authentication::Awake() {
    *s_instance = this;
    m_appUrl = m_appLink;
}

void Authentication::OnDestroy() {
    // Only the current holder clears the slot: if a second Authentication has woken since and
    // taken it, destroying the first leaves the second in place.
    if (Instance() == this) *s_instance = nullptr;
}

void Authentication::Enter() {
    StateBehaviour::Enter();
    m_credentials = std::make_shared<Services::CognitoAWSCredentials>(m_identityPoolId, c_region);
    m_credentials->IdentityChangedEvent.Add(this, &Authentication::HandleIdentityChanged);
    if (UIOptionsDataStore* options = DataAccess::OptionsData()) {
        options->SetIdentity(m_credentials->AccountId());
        options->SetBuild(Format("Build : {0}", Engine::Application::Version()));
    }
    // CreateDataSets only appends, so owners left from an earlier entry would be registered twice.
    m_datasets.clear();
    m_pendingSync.clear();
}

void Authentication::Execute() { SaveChangedDatasets(); }

void Authentication::SaveChangedDatasets() {
    // By index: a save may register or unregister owners.
    for (std::size_t i = 0; i < m_datasets.size(); ++i) {
        IDatasetProvider* owner = m_datasets[i].Get();
        // An owner whose dataset could not be opened is left out.
        if (owner && owner->Dataset() && owner->IsDirty()) {
            owner->SaveDataset();
            // Cleared after the save, so that an owner whose SaveDataset throws stays dirty and is
            // tried again at the next call.
            owner->SetIsDirty(false);
        }
    }
}

void Authentication::CreateDataSets() {
    Require(m_credentials.get());  // made when the state is entered
    // Made once and kept: ResetData comes through here again and opens the fresh datasets with the
    // same manager.
    if (!m_syncManager) m_syncManager.emplace(m_credentials);
    // The fleet, quest and item owners come with their managers, made from their templates when there are none yet.
    if (ShipManager::Available() || Resources::Exists("Prefabs/ShipManager")) {
        m_datasets.emplace_back(&ShipManager::Instance());
    }
    if (auto* quests = FindObjectOfType<QuestSerialization>()) {
        m_datasets.emplace_back(quests);
    } else if (Resources::Exists("Prefabs/QuestManager")) {
        m_datasets.emplace_back(&QuestSerialization::Instance());
    }
    // Taken only when it already exists: for this owner there is no template to fall back on here.
    if (GameManager* game = GameManager::Instance()) m_datasets.emplace_back(game);
    if (auto* items = FindObjectOfType<ItemSerialization>()) {
        m_datasets.emplace_back(items);
    } else if (Resources::Exists("Prefabs/ItemManager")) {
        m_datasets.emplace_back(&ItemSerialization::Instance());
    }
    // Walks a copy: if CreateDataset registers an owner, m_datasets may move its storage, which
    // would invalidate the loop's iterators. An owner added that way is not visited by this loop.
    for (const Ref<IDatasetProvider>& owner : std::vector(m_datasets)) {
        if (owner) owner->CreateDataset(*m_syncManager);
    }
}

void Authentication::Sync() {
    Authentication* instance = Instance();
    if (!instance) return;
    if (Services::FB().IsLoggedIn()) AddFacebookTokenToCognito();
    for (const Ref<IDatasetProvider>& owner : std::vector(instance->m_datasets)) {
        // Only starts the exchange and returns; unlike state_StartSynchronize it adds no handlers
        // and leaves m_pendingSync alone.
        if (Services::Dataset* dataset = owner ? owner->Dataset() : nullptr) dataset->SynchronizeAsync();
    }
}

void Authentication::AddFacebookTokenToCognito() {
    Authentication* instance = Instance();
    const auto token = Services::FB().CurrentAccessToken();
    if (!instance || !instance->m_credentials || !token) return;
    instance->m_credentials->AddLogin(c_socialProvider, token->TokenString);
    if (UIOptionsDataStore* options = DataAccess::OptionsData()) options->SetLoggedIn(Services::FB().IsLoggedIn());
    SocialFlow::ReportProgress(AchievementID::achievement_ship_mates, 1);
}

std::string Authentication::PictureSourceQuery(std::string_view pictureId) {
    // The id "123" gives "123?fields=source"; escaping keeps a "?" inside the id from starting the
    // query early.
    return Format("{0}?fields=source", PercentEscape(pictureId));
}

void Authentication::FacebookLogin(Services::ISocial::Callback callback) {
    Services::FB().LogInWithReadPermissions({"email", "public_profile", "user_friends"}, std::move(callback));
}

void Authentication::FacebookLoginAndPublish(Services::ISocial::Callback callback) {
    Services::FB().LogInWithPublishPermissions({"publish_actions"}, std::move(callback));
}

void Authentication::RateApp() {
    if (const Authentication* instance = Instance()) instance->Rate();
}

void Authentication::Rate() const { Device::Current().OpenAddress(m_googleStoreUrl); }

void Authentication::DeleteData() {
    for (const Ref<IDatasetProvider>& owner : std::vector(m_datasets)) {
        if (Services::Dataset* dataset = owner ? owner->Dataset() : nullptr) {
            // Deleted first, so that the synchronisation after it carries the deletion to the
            // cloud.
            dataset->Delete();
            dataset->SynchronizeAsync();
        }
    }
    m_datasets.clear();
}

Routine Authentication::ResetData() {
    // This has to come first: it empties m_datasets, to which CreateDataSets then appends. The
    // other way round, the new datasets would be the ones deleted.
    DeleteData();
    CreateDataSets();
    co_await NextFrame();
}

void Authentication::RemoveFromPending(Services::Dataset& sender) {
    // The event names a dataset while the lists hold owners, so the owner is looked up by the
    // address of its dataset.
    const auto owner = std::ranges::find_if(m_datasets, [&](const Ref<IDatasetProvider>& candidate) {
        return candidate && candidate->Dataset() == &sender;
    });
    if (owner == m_datasets.end()) return;
    const auto pending = std::ranges::find(m_pendingSync, *owner);
    if (pending == m_pendingSync.end()) return;
    m_pendingSync.erase(pending);
    // Once answered, the dataset stops reporting here, so later exchanges started by Sync no
    // longer call these handlers.
    sender.OnSyncSuccess.Remove(this, &Authentication::HandleSyncSuccess);
    sender.OnSyncFailure.Remove(this, &Authentication::HandleSyncFailure);
}

void Authentication::HandleIdentityChanged(Services::CognitoAWSCredentials&,
                                           const Services::IdentityChangedArgs& args) {
    Log::Info("Identity changed from {0} to {1}", args.OldIdentityId, args.NewIdentityId);
    if (UIOptionsDataStore* options = DataAccess::OptionsData()) options->SetIdentity(args.NewIdentityId);
}

}  // namespace Kestrune
