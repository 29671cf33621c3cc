/*
 * Fills the engine's module registry with factories keyed by each class's asset path.
 * register_modules makes a single Runtime, and add wraps it in a small function that builds the
 * module when it is called. add itself constructs no module, so a line's place in the list does
 * not make a module start earlier. The chapters register through functions of their own, which get
 * the same engine and Runtime.
 */
#include "game/register.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "game/services/int_achiev.hpp"
#include "game/services/int_bonus.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "game/services/int_dialog_hint.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/int_popup_achievements.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/cheater_ios.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/port.hpp"
#include "game/services/room_impl.hpp"
#include "game/services/subroom_impl.hpp"
#include "game/kit/chapter_module.hpp"
#include "game/content/chapter1/register_level1.hpp"
#include "game/content/chapter2/register_level2.hpp"
#include "game/content/chapter3/register_level3.hpp"
#include "game/content/chapter4/register_level4.hpp"
#include "game/content/menu/menu.hpp"
#include "game/content/menu/rm_credits/rm_credits.hpp"
#include "game/content/menu/rm_endroom/rm_endroom.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_intro/rm_intro.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/content/menu/rm_obb/rm_obb.hpp"
#include "game/content/menu/rm_sequel/rm_sequel.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/widgets/charge_button_look.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_button_map.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/int_global_task.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_button_lock.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/int_popup.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/int_button_info.hpp"
#include "game/widgets/int_button_menu.hpp"
#include "game/widgets/int_frame_subroom.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/int_loading.hpp"
#include "game/widgets/int_map.hpp"
#include "game/widgets/int_panel_notification.hpp"
#include "game/widgets/int_pause.hpp"
#include "game/widgets/int_strategy_guide.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "game/core/subroom.hpp"
// bonus rooms
#include "game/content/menu/rm_achievements/rm_achievements.hpp"
#include "game/content/menu/rm_collectable/rm_collectable.hpp"
#include "game/content/menu/rm_collectable2/rm_collectable2.hpp"
#include "game/content/menu/secretroom/ho_secretho1/ho_secretho1.hpp"
#include "game/content/menu/secretroom/ho_secretho2/ho_secretho2.hpp"
#include "game/content/menu/secretroom/ho_secretho3/ho_secretho3.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"

namespace game {

namespace {
// Every factory shares the runtime, so it lives as long as the engine's registry.
template <class M> void add(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  // The lambda copies the shared_ptr. Capturing it by reference would leave the factory with a
  // dangling reference once register_modules returns, because `rt` is a local there. Each call
  // builds a new M and hands its ownership to the caller. M needs a static kPath and a constructor
  // that accepts a Runtime&; a class without either fails to compile.
  engine.modules().add_factory(M::kPath, [rt] { return std::make_unique<M>(*rt); });
}
}  // namespace

void register_modules(engine::Engine& engine) {
  // The one Runtime behind all the add calls below. Each stored lambda keeps a share of it, so it
  // stays alive after the local `rt` goes. A second make_shared for some of the modules would give
  // them a different object from the rest.
  auto rt = std::make_shared<Runtime>(engine);
  add<Common>(engine, rt);
  add<Room>(engine, rt);
  add<Subroom>(engine, rt);
  // An Impl class is a module in its own right, with its own path and factory, and nothing here
  // ties it to its partner. Leaving out one line of a pair still compiles.
  add<RoomImpl>(engine, rt);
  add<SubroomImpl>(engine, rt);
  add<Interface>(engine, rt);
  add<InterfaceImpl>(engine, rt);
  add<CommonImpl>(engine, rt);
  add<Port>(engine, rt);
  add<IntButtonHint>(engine, rt);
  add<IntButtonSkip>(engine, rt);
  add<IntButtonHintImpl>(engine, rt);
  add<IntButtonSkipImpl>(engine, rt);
  add<IntEffects>(engine, rt);
  add<IntEffectsImpl>(engine, rt);
  add<Cheater>(engine, rt);
  // No start-up step loads the on-device panel; a build that wants it does (common_impl.cpp).
  add<CheaterIos>(engine, rt);
  add<Menu>(engine, rt);
  add<RmIntro>(engine, rt);
  add<RmObb>(engine, rt);
  add<RmMenu>(engine, rt);
  add<RmExtra>(engine, rt);
  add<RmCredits>(engine, rt);
  add<RmSequel>(engine, rt);
  add<RmEndroom>(engine, rt);
  add<IntInventory>(engine, rt);
  add<IntInventoryImpl>(engine, rt);
  add<IntTaskHeader>(engine, rt);
  add<IntTaskHeaderImpl>(engine, rt);
  add<IntButtonLock>(engine, rt);
  add<IntButtonLockImpl>(engine, rt);
  add<IntTaskPanel>(engine, rt);
  add<IntTaskPanelImpl>(engine, rt);
  // The task panel has two Impl classes. Both get a factory, so the choice between them is made
  // where a module is loaded, not here.
  add<IntTaskPanelPlainImpl>(engine, rt);
  add<IntItemPanel>(engine, rt);
  add<IntItemPanelImpl>(engine, rt);
  add<IntComplexInv>(engine, rt);
  add<IntComplexInvImpl>(engine, rt);
  // Not every widget comes as a pair: IntWindow has no Impl line, and neither do IntGlobalTask,
  // IntDialogSecretroom and IntDialogHint below.
  add<IntWindow>(engine, rt);
  // widgets: text dialog and win dialog
  add<IntDialog>(engine, rt);
  add<IntDialogImpl>(engine, rt);
  add<IntDialogHo>(engine, rt);
  add<IntDialogHoImpl>(engine, rt);
  // widgets: video dialog and black-bar narration
  add<IntDialogVideo>(engine, rt);
  add<IntDialogVideoImpl>(engine, rt);
  add<IntBlackBarText>(engine, rt);
  add<IntBlackBarTextImpl>(engine, rt);
  // widgets: tutorial box and tooltip popup
  add<IntTutorial>(engine, rt);
  add<IntTutorialImpl>(engine, rt);
  add<IntPopup>(engine, rt);
  add<IntPopupImpl>(engine, rt);
  // widgets: zoom-in frame
  add<IntFrameSubroom>(engine, rt);
  add<IntFrameSubroomImpl>(engine, rt);
  // widgets: character and story dialogs
  add<IntDialogCharacter>(engine, rt);
  add<IntDialogCharacterImpl>(engine, rt);
  add<IntDialogStory>(engine, rt);
  add<IntDialogStoryImpl>(engine, rt);
  // widgets: pause overlay, loading screen and notification panel
  add<IntPause>(engine, rt);
  add<IntPauseImpl>(engine, rt);
  add<IntLoading>(engine, rt);
  add<IntLoadingImpl>(engine, rt);
  add<IntPanelNotification>(engine, rt);
  add<IntPanelNotificationImpl>(engine, rt);
  // widgets: global task panel, replay result window
  add<IntGlobalTask>(engine, rt);
  add<IntDialogSecretroom>(engine, rt);
  add<IntBonus>(engine, rt);
  // widgets: strategy guide
  add<IntStrategyGuide>(engine, rt);
  add<IntStrategyGuideImpl>(engine, rt);
  // widgets: map of rooms and map button
  add<IntMap>(engine, rt);
  add<IntMapImpl>(engine, rt);
  // These two are declared under game/services, as are IntBonus and IntDialogHint. The folder of a
  // header makes no difference to add.
  add<IntAchiev>(engine, rt);
  add<IntPopupAchievements>(engine, rt);
  add<IntButtonMap>(engine, rt);
  add<IntButtonMapImpl>(engine, rt);
  // widgets: info, reset, menu and guide buttons, hint teleport dialog
  add<IntButtonInfo>(engine, rt);
  add<IntButtonInfoImpl>(engine, rt);
  // No include above is named after IntButtonReset or IntButtonGuide; their declarations arrive
  // through other modules' headers, so an include that looks unused may still be needed.
  add<IntButtonReset>(engine, rt);
  add<IntButtonResetImpl>(engine, rt);
  add<IntButtonMenu>(engine, rt);
  add<IntButtonMenuImpl>(engine, rt);
  add<IntButtonGuide>(engine, rt);
  add<IntButtonGuideImpl>(engine, rt);
  add<IntDialogHint>(engine, rt);
  // bonus rooms
  add<RmSecretroom>(engine, rt);
  add<HoSecretho1>(engine, rt);
  add<HoSecretho2>(engine, rt);
  add<HoSecretho3>(engine, rt);
  add<RmAchievements>(engine, rt);
  add<RmCollectable>(engine, rt);
  add<RmCollectable2>(engine, rt);
  // chapters
  RegisterLevel1(engine, rt);
  // The chapters get the shared_ptr itself rather than a plain Runtime&, which lets their
  // factories hold a share just as add's do. A further chapter needs its own include and a call
  // here.
  RegisterLevel2(engine, rt);
  RegisterLevel3(engine, rt);
  RegisterLevel4(engine, rt);
}

}  // namespace game
