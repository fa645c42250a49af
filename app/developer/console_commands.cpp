/*
 * Binds the developer console's commands to methods of one component. On waking it either destroys
 * its game object or registers the commands under its own pointer, which later serves to withdraw
 * them. Many commands only look up a manager, a data store or the main camera, do nothing when it
 * is absent, and pass the typed value on. The longer ones derive picture sizes, choose which
 * quests to complete, or start a routine that goes on after the command has returned.
 */
#include "app/developer/console_commands.h"

#include <cmath>

#include "engine/assets/asset_release.h"
#include "engine/debug/console.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "framework/core/tools/state_machine_watch.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/game_settings.h"
#include "game/battle/render_screen.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/tavern_view_models.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/item_manager.h"
#include "game/items/ship_properties.h"
#include "game/progress/authentication.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/item_serialization.h"
#include "game/progress/quest_serialization.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"

REFLECT(ConsoleCommands, Component) {
    FIELD(m_stateMachineWatch);
    FIELD(m_fpsPanel);
    FIELD(m_locations);
    FIELD(m_tavernData);
    FIELD(m_offerCommands);
}

namespace {

// The least and the greatest pixel count, width times height, that SetPixelFill asks for.
constexpr int c_minimumFill = 19200;
constexpr int c_maximumFill = 3145728;
constexpr int c_screenRefreshRate = 30;

// Null without a main camera or when that camera has no RenderScreen. The commands test this
// before they call RenderScreen's static functions, which take no object that could be tested.
RenderScreen* MainRenderScreen() {
    Camera* camera = Camera::Main();
    return camera ? camera->GetComponent<RenderScreen>() : nullptr;
}

// Keeps the present screen's proportions. The height becomes a float first, so the division keeps
// its fraction until the final cut: on a 1920 x 1080 screen, 720 gives 720 * 1920 / 1080 = 1280.
int WidthForHeight(int h) { return static_cast<int>(static_cast<float>(h) * Screen::Width() / Screen::Height()); }

}  // namespace

void ConsoleCommands::Awake() {
    if (!m_offerCommands) {
        // Takes the whole game object away, not just this component. Returning here leaves
        // `m_registered` false, so OnDestroy has nothing to withdraw.
        Destroy(&GetGameObject());
        return;
    }
    RegisterCommands();
}

void ConsoleCommands::OnDestroy() {
    // The commands are bound to this object, so they must leave the console before it is gone.
    if (m_registered) DeveloperConsole::Current().Unregister(this);
}

void ConsoleCommands::RegisterCommands() {
    // The method is public and Awake calls it too; the flag keeps a second call from registering
    // every command twice.
    if (m_registered) return;
    m_registered = true;
    DeveloperConsole& console = DeveloperConsole::Current();
    using Self = ConsoleCommands;
    console.Register(this, "Sync", "Synchronize save game data with cloud", &Self::Sync);
    console.Register(this, "SMWatch", "Open state machine watch window (SMWatch)", &Self::ShowSMWatch);
    console.Register(this, "screen", "Set screen resolution", &Self::SetScreenResolution);
    console.Register(this, "render", "Set render resolution", &Self::SetRenderResolution);
    console.Register(this, "fill", "Set pixel fill/render resulition resolution (in millions)", &Self::SetPixelFill);
    console.Register(this, "show", "Show screen resolution", &Self::ShowResolution);
    console.Register(this, "aa", "Set anti aliasing", &Self::SetAntiAliasing);
    console.Register(this, "fps", "Toggle FPS display", &Self::ToggleFPS);
    console.Register(this, "reset", "Resets all data", &Self::ResetData);
    console.Register(this, "clut", "Colour grading (0 = off, 1 = mobile, 2 = standard)", &Self::SetColourGrading);
    console.Register(this, "use_sails", "Use up sails", &Self::UseSails);
    console.Register(this, "repair_sails", "Repair sails", &Self::RepairSails);
    console.Register(this, "repair_duration", "Repair Duration in seconds", &Self::RepairDuration);
    console.Register(this, "gems", "Add Gems", &Self::AddPrimary);
    console.Register(this, "coins", "Add Coins", &Self::AddSecondary);
    console.Register(this, "vip", "Set as Vip", &Self::SetAsVip);
    console.Register(this, "no_vip", "Clear Vip", &Self::ClearVip);
    // Unlock has two overloads, so its bare address would not tell the template which one is
    // meant. The lambda picks the one without arguments.
    console.Register<>(this, "unlock", "Unlock Location & Islands", [this] { Unlock(); });
    console.Register(this, "telescope", "Telescope", &Self::EnableTelescope);
    console.Register(this, "minp", "Min Pressure", &Self::MinPressure);
    console.Register(this, "maxp", "Max Pressure", &Self::MaxPressure);
    console.Register(this, "notif_sails", "Sails Notification", &Self::SailsNotification);
    console.Register(this, "notif_remind", "Remind Notification", &Self::RemindNotification);
    console.Register(this, "ammo", "Award Ammo", &Self::AwardAmmo);
    console.Register(this, "rate", "Test Rate", &Self::TestRate);
    console.Register(this, "reward_daily", "Test Daily Reward", &Self::TestDailyReward);
    console.Register(this, "reset_daily", "Reset Daily Reward", &Self::ResetDailyReward);
    console.Register(this, "unlock_items", "Unlock all items", &Self::UnLockAllItems);
    console.Register(this, "assist", "Assist Mode (0 = None, 1 = Semi, 2 = Full, 3 = Original)", &Self::SetAssistMode);
    console.Register(this, "new_id", "New save identity", &Self::NewSaveIdentity);
    console.Register(this, "gc", "Garbage collect", &Self::GarbageCollect);
}

void ConsoleCommands::GarbageCollect() { StartRoutine(CollectGarbage()); }

Routine ConsoleCommands::CollectGarbage() {
    // The order matters: memory is collected only after the awaited release is over, when the
    // assets' memory can be among what was freed.
    co_await ReleaseUnusedAssetsAsync();
    CollectFreedMemory();
    co_await NextFrame();
}

void ConsoleCommands::Sync() { Kestrune::Authentication::Sync(); }

void ConsoleCommands::ShowSMWatch(bool mode) {
    if (m_stateMachineWatch) m_stateMachineWatch->GetGameObject().SetActive(mode);
}

void ConsoleCommands::SetScreenResolution(int h) {
    const int width = WidthForHeight(h);
    Screen::RequestResolution({.width = width, .height = h, .fullScreen = true, .refreshRate = c_screenRefreshRate});
    // Density is the diagonal in pixels over the diagonal in inches: 1280 x 720 has a diagonal of
    // about 1469 pixels, so 10 inches would give about 147. It is worked out from the requested
    // size, so it does not depend on when the request takes effect. The float casts keep the
    // squares from overflowing an int.
    GameSettings::SetDPI(std::sqrt(static_cast<float>(width) * width + static_cast<float>(h) * h) /
                         GameSettings::inches());
}

void ConsoleCommands::SetRenderResolution(int h) {
    if (!MainRenderScreen()) return;
    RenderScreen::SetResolution(WidthForHeight(h), h, -1);
}

void ConsoleCommands::SetPixelFill(float m) {
    // 2 asks for 2000000 pixels as it stands, while 0 is raised to 19200 and 5 is lowered to
    // 3145728.
    const float count =
        std::clamp(m * 1000000.0f, static_cast<float>(c_minimumFill), static_cast<float>(c_maximumFill));
    const float aspect = Screen::Aspect();
    // Follows from count = width * height and width = aspect * height. For 2000000 pixels at an
    // aspect of 2, the height is the root of 1000000, so 1000, and the width 2000. Both are cut to
    // whole pixels below, so the result may fall slightly short of the count.
    const float height = std::sqrt(count / aspect);
    if (MainRenderScreen()) {
        RenderScreen::SetResolution(static_cast<int>(aspect * height), static_cast<int>(height), -1);
    }
    // Runs even when there was no render screen to resize, so the command still prints the sizes
    // in force.
    ShowResolution();
}

void ConsoleCommands::ShowResolution() {
    Log::Info("screen res {0} x {1} = {2}", Screen::Width(), Screen::Height(), Screen::Width() * Screen::Height());
    // The render size is left out of the log unless the main camera has a render screen and
    // rendering through it is active.
    if (MainRenderScreen() && RenderScreen::Active()) {
        const int width = RenderScreen::Width();
        const int height = RenderScreen::Height();
        Log::Info("render res {0} x {1} = {2}", width, height, width * height);
    }
    // The first number is the game's own setting, which SetScreenResolution replaces; the one in
    // brackets is what the screen reports.
    Log::Info("Dpi = {0}({1})", GameSettings::DPI(), Screen::Dpi());
    const std::vector<Screen::Resolution> resolutions = Screen::Resolutions();
    for (int i = 0; i < static_cast<int>(resolutions.size()); ++i) {
        const Screen::Resolution& each = resolutions[i];
        Log::Info("{0} = {1} x {2}  {3}Hz", i, each.width, each.height, each.refreshRate);
    }
    const Device& device = Device::Current();
    Log::Info("model {0}, name {1}, type {2}", device.model, device.name, device.type);
}

void ConsoleCommands::SetAntiAliasing(int level) {
    if (MainRenderScreen()) RenderScreen::SetAntiAliasing(level);
}

void ConsoleCommands::ToggleFPS() {
    if (!m_fpsPanel) return;
    GameObject& panel = m_fpsPanel->GetGameObject();
    panel.SetActive(!panel.ActiveSelf());
}

// Resets ships, quests and items first, with no test for their presence, then the game manager if
// there is one. The account's data comes last, in a routine that may still be running when this
// returns.
void ConsoleCommands::ResetData() {
    ShipManager::Instance().ResetData();
    QuestSerialization::Instance().ResetData();
    ItemSerialization::Instance().ResetData();
    if (GameManager* game = GameManager::Instance()) game->ResetData();
    Kestrune::Authentication* authentication = Kestrune::Authentication::Instance();
    // Its datasets exist only once it has opened them.
    if (authentication && authentication->Credentials()) StartRoutine(authentication->ResetData());
}

void ConsoleCommands::SetColourGrading(int mode) {
    Camera* camera = Camera::Main();
    ColorGrading* grading = camera ? camera->GetComponent<ColorGrading>() : nullptr;
    if (!grading) return;
    // Switching off leaves the quality as it was; switching on sets it anew each time, so no
    // earlier choice carries over.
    grading->SetEnabled(mode != 0);
    if (mode != 0) grading->SetQuality(mode == 1 ? ColorGrading::Quality::Mobile : ColorGrading::Quality::Standard);
}

// Like the commands after it down to ClearVip, this does nothing without a game manager. Amounts
// are passed on as typed, negative ones included; no range is enforced here.
void ConsoleCommands::UseSails(int count) {
    if (GameManager* game = GameManager::Instance()) game->UseSails(count);
}

void ConsoleCommands::RepairSails(int count) {
    if (GameManager* game = GameManager::Instance()) game->RepairSails(count);
}

void ConsoleCommands::RepairDuration(float duration) {
    if (GameManager* game = GameManager::Instance()) game->SetRepairDuration(duration);
}

void ConsoleCommands::AddPrimary(int amount) {
    if (GameManager* game = GameManager::Instance()) game->AwardPrimary(amount);
}

void ConsoleCommands::AddSecondary(int amount) {
    if (GameManager* game = GameManager::Instance()) game->AwardSecondary(amount);
}

void ConsoleCommands::SetAsVip() {
    if (GameManager* game = GameManager::Instance()) game->SetVip(true);
}

void ConsoleCommands::ClearVip() {
    if (GameManager* game = GameManager::Instance()) game->SetVip(false);
}

void ConsoleCommands::Unlock() {
    if (!m_tavernData) return;
    const IslandViewModel* island = m_tavernData->SelectedIsland();
    const LocationViewModel* location = m_tavernData->SelectedLocation();
    // Either selection may be missing. The overload treats the two separately, so an island alone
    // or a location alone still has its effect.
    Unlock(island ? island->Island() : nullptr, location ? Cast<LocationQuest>(location->SourceQuest()) : nullptr);
}

void ConsoleCommands::Unlock(IslandData* selectedIsland, LocationQuest* selectedLocation) {
    QuestManager& quests = QuestManager::Instance();
    if (selectedIsland) {
        // Walks a copy of the list, so that whatever completing a quest sets off cannot invalidate
        // the iteration. Empty entries and levels already complete are passed over.
        for (const Ref<LevelQuest>& level : std::vector(selectedIsland->Quests())) {
            if (level && level->State() != QuestState::Complete) quests.CompleteQuest(*level);
        }
    }
    if (!selectedLocation) return;
    const auto found =
        std::ranges::find(m_locations, selectedLocation, [](const Ref<LocationQuest>& each) { return each.Get(); });
    // A location that is not listed has no known predecessor, and the first has none at all;
    // stepping back from the beginning would be undefined. With A, B and C listed and C selected,
    // B is completed and both A and C are left as they are.
    if (found == m_locations.end() || found == m_locations.begin()) return;
    LocationQuest* previous = std::prev(found)->Get();
    if (previous && previous->State() != QuestState::Complete) quests.CompleteQuest(*previous);
}

void ConsoleCommands::EnableTelescope() {
    if (UIGlobalDataStore* global = DataAccess::GlobalData()) global->SetForceTeleScopeOn(true);
}

// Passed on without a comparison with the maximum, and MaxPressure does likewise, so the two can
// be set in either order.
void ConsoleCommands::MinPressure(float pressure) {
    if (UIGlobalDataStore* global = DataAccess::GlobalData()) global->SetMinPressure(pressure);
}

void ConsoleCommands::MaxPressure(float pressure) {
    if (UIGlobalDataStore* global = DataAccess::GlobalData()) global->SetMaxPressure(pressure);
}

void ConsoleCommands::SailsNotification() {
    if (GameManager* game = GameManager::Instance()) game->Notifications().SendSailsRepaired(*game);
}

void ConsoleCommands::RemindNotification() {
    if (GameManager* game = GameManager::Instance()) game->Notifications().SendTestReminder();
}

void ConsoleCommands::AwardAmmo(int ammo) {
    // Asked before Instance, so that the command does nothing in a scene without a ship manager.
    // The ship, its properties and their ammo total may each be missing as well, and then nothing
    // is awarded.
    if (!ShipManager::Available()) return;
    Ship* ship = ShipManager::Instance().PlayerShip();
    Kestrune::PropertyValue* total = ship && ship->Properties() ? ship->Properties()->TotalAmmo() : nullptr;
    if (!total) return;
    // Drops the fraction of the old total before adding, and never goes below zero: 10.7 with 5
    // awarded becomes 15, and with -20 it becomes 0.
    total->Value = std::max(0.0f, std::trunc(total->Value) + static_cast<float>(ammo));
}

void ConsoleCommands::TestRate() {
    if (GameManager* game = GameManager::Instance()) game->SetTestRate(true);
}

void ConsoleCommands::TestDailyReward() {
    if (GameManager* game = GameManager::Instance()) game->TestDailyReward();
}

void ConsoleCommands::ResetDailyReward() {
    if (GameManager* game = GameManager::Instance()) game->ResetDailyReward();
}

void ConsoleCommands::UnLockAllItems() { InternalUnLockAllItems(); }

void ConsoleCommands::InternalUnLockAllItems() { ItemManager::Instance().UnlockAllItems(); }

void ConsoleCommands::SetAssistMode(int assist_level) {
    using enum ShipTurret::ShotAssistMode;
    // The order is the numbering that the command's help text promises, so the two must change
    // together. The range test below keeps the index inside these four entries.
    static constexpr ShipTurret::ShotAssistMode modes[] = {None, Semi, Full, Original};
    if (assist_level < 0 || assist_level > 3) return;
    ShipTurret::SetAssistMode(modes[assist_level]);
}

void ConsoleCommands::NewSaveIdentity() {
    Kestrune::Authentication* authentication = Kestrune::Authentication::Instance();
    // Without credentials nothing is cleared, wiped or synchronized.
    if (!authentication || !authentication->Credentials()) return;
    authentication->Credentials()->ClearCredentials();
    authentication->Credentials()->ClearIdentityCache();
    Kestrune::Authentication::SyncManager().WipeData();
    // Must come last: the old credentials, the cached identity and the sync manager's data have to
    // be gone before a synchronization starts, or it could still work with them.
    Kestrune::Authentication::Sync();
}
