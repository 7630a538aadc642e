// The registry's lines: one per built kind. A new kind adds its line here; one that was
// planned leaves kPlannedKinds in kind_registry.hpp (a test fails while it is in both).
#include "game/bosses/cyclops.hpp"
#include "game/bosses/lion.hpp"
#include "game/bosses/minotaur.hpp"
#include "game/bosses/rock_monster.hpp"
#include "game/bosses/rock_monster_blast.hpp"
#include "game/bosses/vol_monster.hpp"
#include "game/core/grounds.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/run_clock.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/scenery.hpp"
#include "game/core/spawn_director.hpp"
#include "game/core/spawn_order.hpp"
#include "game/enemies/archer.hpp"
#include "game/enemies/arrow.hpp"
#include "game/enemies/arrow_aim.hpp"
#include "game/enemies/fireball.hpp"
#include "game/enemies/flyer.hpp"
#include "game/enemies/healer_soldier.hpp"
#include "game/enemies/health_bar.hpp"
#include "game/enemies/heavy.hpp"
#include "game/enemies/sword_soldier.hpp"
#include "game/enemies/wizard.hpp"
#include "game/enemies/wizard_blast.hpp"
#include "game/frontend/backdrop.hpp"
#include "game/frontend/character_select.hpp"
#include "game/frontend/map_select.hpp"
#include "game/frontend/menu_controller.hpp"
#include "game/frontend/options_screen.hpp"
#include "game/frontend/power_shop.hpp"
#include "game/frontend/rank_screen.hpp"
#include "game/frontend/startup.hpp"
#include "game/frontend/title_screen.hpp"
#include "game/player/camera.hpp"
#include "game/player/coin.hpp"
#include "game/player/heart.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"
#include "game/tutorial/demo_figure.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/tutorial/tutorial_buttons.hpp"
#include "game/ui/leaderboard_screen.hpp"
#include "game/ui/pause_button.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/rank_panel.hpp"
#include "game/ui/results.hpp"
#include "game/ui/sound_options.hpp"

namespace hop::game {

// Builds the one registry the game shares, on the first call, and hands out the same object on
// every later call. Each kindEntry<T>() line turns a kind's constants and methods into a record of
// plain function pointers, so code that holds only an engine::Entity can reach the kind's health
// or hit count through its record. The demands of a group are checked while this function
// compiles: a kind that joins Group::enemy without myHealth(), or Group::parrier without
// setHitCount(), stops the build at its line here. The KindRegistry constructor then takes the
// list, sets the planned kinds beside it and indexes the names.
const KindRegistry& gameKinds() {
  // The order of the lines is the order built() returns and the order in which index() interns the
  // names. Keep each name on one line only: the constructor does not look for repeats, and with
  // two entries of one name find() by id would give the later one, find() by name the earlier. A
  // kind missing from the list gets nullptr from both. The records hold views of the names and
  // sprite lists, not copies, so these must outlive the registry, as static constants do. With
  // kPlannedKinds empty, planned() is empty too and known() answers for built kinds alone.
  static const KindRegistry kinds(
      {
          // The run.
          kindEntry<RunController>(),
          kindEntry<SpawnDirector>(),
          kindEntry<RunClock>(),
          kindEntry<SpawnOrder>(),
          // The Spartan and what follows him.
          kindEntry<Spartan>(),
          kindEntry<Camera>(),
          kindEntry<Coin>(),
          kindEntry<Heart>(),
          kindEntry<BeamHitUp>(),
          kindEntry<BeamHitDown>(),
          kindEntry<BeamHitUpPlayer>(),
          kindEntry<BeamHitUpPlayerL>(),
          kindEntry<BeamHitUpL>(),
          kindEntry<BeamHitDownL>(),
          // Enemies.
          kindEntry<SwordSoldier>(),
          kindEntry<HealerSoldier>(),
          kindEntry<Heavy>(),
          kindEntry<Wizard>(),
          kindEntry<WizardBlast>(),
          kindEntry<Archer>(),
          kindEntry<ArrowAim>(),
          kindEntry<Arrow>(),
          kindEntry<ArrowL>(),
          kindEntry<Flyer>(),
          kindEntry<Fireball>(),
          kindEntry<FireballBlast>(),
          kindEntry<HealthBar>(),
          // Bosses.
          kindEntry<RockMonster>(),
          kindEntry<RockMonsterBlast>(),
          kindEntry<BossMinator>(),
          kindEntry<BossMinatorBlast>(),
          kindEntry<BossLion>(),
          kindEntry<BossLionBlast>(),
          kindEntry<BossCyclops>(),
          kindEntry<VolMonster>(),
          // Grounds.
          kindEntry<Floor>(),
          kindEntry<GrassFloor>(),
          kindEntry<HighPlatform>(),
          kindEntry<FloorPiece>(),
          kindEntry<RaisedBlock>(),
          kindEntry<NarrowBlock>(),
          // Scenery.
          kindEntry<Hills1>(),
          kindEntry<Hills2>(),
          kindEntry<Hills3>(),
          kindEntry<Hills4>(),
          kindEntry<Hills5>(),
          kindEntry<BackgroundCliff1>(),
          kindEntry<BackgroundCliff2>(),
          kindEntry<BackgroundCliff3>(),
          kindEntry<BackgroundCliff4>(),
          kindEntry<BackgroundCliff5>(),
          kindEntry<BackgroundCliff6>(),
          kindEntry<BackgroundCliff7>(),
          kindEntry<BackgroundCliff8>(),
          kindEntry<Clouds>(),
          kindEntry<Clouds2>(),
          kindEntry<Clouds3>(),
          kindEntry<Clouds4>(),
          kindEntry<Clouds5>(),
          kindEntry<Clouds6>(),
          kindEntry<End1>(),
          kindEntry<End1Right>(),
          kindEntry<End2>(),
          kindEntry<End2Right>(),
          kindEntry<End3>(),
          kindEntry<End3Right>(),
          // Screens over the run.
          kindEntry<ui::PauseButton>(),
          kindEntry<ui::PauseResume>(),
          kindEntry<ui::PauseOptions>(),
          kindEntry<ui::PauseQuit>(),
          kindEntry<ui::YesBtn>(),
          kindEntry<ui::NoBtn>(),
          kindEntry<ui::OptionsBack>(),
          kindEntry<ui::SoundLevel>(),
          kindEntry<ui::MusicLevel>(),
          kindEntry<ui::Results>(),
          kindEntry<ui::RestartButton>(),
          kindEntry<ui::QuitButton>(),
          kindEntry<ui::OptionsButtonDeath>(),
          kindEntry<ui::LeaderboardDeath>(),
          kindEntry<ui::ResultsBack>(),
          kindEntry<ui::LeaderboardScreen>(),
          kindEntry<ui::LeaderboardBack>(),
          kindEntry<ui::RankPanel>(),
          kindEntry<ui::BonusCoin>(),
          // The front end.
          kindEntry<StartingOfGame>(),
          kindEntry<MenuInit>(),
          kindEntry<Title>(),
          kindEntry<StartBtn>(),
          kindEntry<LeaderboardBtn>(),
          kindEntry<OptionsBtn>(),
          kindEntry<SpartanCliff>(),
          kindEntry<MenuSpartan>(),
          kindEntry<MenuCliff1>(),
          kindEntry<MenuCliff2>(),
          kindEntry<Rope1>(),
          kindEntry<Rope2>(),
          kindEntry<MenuClouds1>(),
          kindEntry<MenuClouds2>(),
          kindEntry<Water1>(),
          kindEntry<Water2>(),
          kindEntry<Boat>(),
          kindEntry<Boat3>(),
          kindEntry<Boat2>(),
          kindEntry<LeftButton>(),
          kindEntry<RightButton>(),
          kindEntry<BackButton>(),
          kindEntry<MenuCoinCount>(),
          kindEntry<SelectCharacter>(),
          kindEntry<SelectStats>(),
          kindEntry<SelectButton>(),
          kindEntry<SelectTheMap>(),
          kindEntry<LeftButtonMap>(),
          kindEntry<RightButtonMap>(),
          kindEntry<BackButtonMap>(),
          kindEntry<SelectMap>(),
          kindEntry<BuyPower250>(),
          kindEntry<BuyPower200>(),
          kindEntry<BuyPower150>(),
          kindEntry<PowerUpPanel>(),
          kindEntry<Begin>(),
          kindEntry<BackButtonPower>(),
          kindEntry<SoundLevelOptions>(),
          kindEntry<MusicLevelOptions>(),
          kindEntry<Controls>(),
          kindEntry<BackButtonOptions>(),
          // The tutorial and the controls demonstration.
          kindEntry<Tutorial>(),
          kindEntry<Tutorial2>(),
          kindEntry<PlayerTut>(),
          kindEntry<PlayerTut2>(),
          kindEntry<StartButtonTut>(),
          kindEntry<BackButtonControls>(),
          kindEntry<ShowRank>(),
          kindEntry<BackButtonRank>(),
      },
      kPlannedKinds);
  // The static is made once, even if several threads make the first call together, and lives until
  // the program's statics are destroyed. The caller gets a reference, not a copy, so the KindEntry
  // pointers that find() and entryOf() return point into this object's own vector and stay good as
  // long as it does. Nothing can be added through the const reference. To try another entry,
  // with() returns a separate registry and leaves this one as it was; pointers found in that copy
  // last only as long as the copy, so keep it in a variable while they are in use.
  return kinds;
}

}  // namespace hop::game
