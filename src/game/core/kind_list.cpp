// The registry's lines: one per built kind. A new kind adds its line here; one that was
// planned leaves kPlannedKinds in kind_registry.hpp (a test fails while it is in both).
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
#include "game/frontend/startup.hpp"
#include "game/frontend/title_screen.hpp"
#include "game/player/camera.hpp"
#include "game/player/coin.hpp"
#include "game/player/heart.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"
#include "game/ui/leaderboard_screen.hpp"
#include "game/ui/pause_button.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/rank_panel.hpp"
#include "game/ui/results.hpp"
#include "game/ui/sound_options.hpp"

namespace hop::game {

const KindRegistry& gameKinds() {
  static const KindRegistry kinds(
      {
          // The run.
          kindSpec<RunController>(),
          kindSpec<SpawnDirector>(),
          kindSpec<RunClock>(),
          kindSpec<SpawnOrder>(),
          // The Spartan and what follows him.
          kindSpec<Spartan>(),
          kindSpec<Camera>(),
          kindSpec<Coin>(),
          kindSpec<Heart>(),
          kindSpec<BeamHitUp>(),
          kindSpec<BeamHitDown>(),
          kindSpec<BeamHitUpPlayer>(),
          kindSpec<BeamHitUpPlayerL>(),
          kindSpec<BeamHitUpL>(),
          kindSpec<BeamHitDownL>(),
          // Enemies.
          kindSpec<SwordSoldier>(),
          kindSpec<HealerSoldier>(),
          kindSpec<Heavy>(),
          kindSpec<Wizard>(),
          kindSpec<WizardBlast>(),
          kindSpec<Archer>(),
          kindSpec<ArrowAim>(),
          kindSpec<Arrow>(),
          kindSpec<ArrowL>(),
          kindSpec<Flyer>(),
          kindSpec<Fireball>(),
          kindSpec<FireballBlast>(),
          kindSpec<HealthBar>(),
          // Grounds.
          kindSpec<Floor>(),
          kindSpec<GrassFloor>(),
          kindSpec<HighPlatform>(),
          kindSpec<FloorPiece>(),
          kindSpec<RaisedBlock>(),
          kindSpec<NarrowBlock>(),
          // Scenery.
          kindSpec<Hills1>(),
          kindSpec<Hills2>(),
          kindSpec<Hills3>(),
          kindSpec<Hills4>(),
          kindSpec<Hills5>(),
          kindSpec<BackgroundCliff1>(),
          kindSpec<BackgroundCliff2>(),
          kindSpec<BackgroundCliff3>(),
          kindSpec<BackgroundCliff4>(),
          kindSpec<BackgroundCliff5>(),
          kindSpec<BackgroundCliff6>(),
          kindSpec<BackgroundCliff7>(),
          kindSpec<BackgroundCliff8>(),
          kindSpec<Clouds>(),
          kindSpec<Clouds2>(),
          kindSpec<Clouds3>(),
          kindSpec<Clouds4>(),
          kindSpec<Clouds5>(),
          kindSpec<Clouds6>(),
          kindSpec<End1>(),
          kindSpec<End1Right>(),
          kindSpec<End2>(),
          kindSpec<End2Right>(),
          kindSpec<End3>(),
          kindSpec<End3Right>(),
          // Screens over the run.
          kindSpec<ui::PauseButton>(),
          kindSpec<ui::PauseResume>(),
          kindSpec<ui::PauseOptions>(),
          kindSpec<ui::PauseQuit>(),
          kindSpec<ui::YesBtn>(),
          kindSpec<ui::NoBtn>(),
          kindSpec<ui::OptionsBack>(),
          kindSpec<ui::SoundLevel>(),
          kindSpec<ui::MusicLevel>(),
          kindSpec<ui::Results>(),
          kindSpec<ui::RestartButton>(),
          kindSpec<ui::QuitButton>(),
          kindSpec<ui::OptionsButtonDeath>(),
          kindSpec<ui::LeaderboardDeath>(),
          kindSpec<ui::ResultsBack>(),
          kindSpec<ui::LeaderboardScreen>(),
          kindSpec<ui::LeaderboardBack>(),
          kindSpec<ui::RankPanel>(),
          kindSpec<ui::BonusCoin>(),
          // The front end.
          kindSpec<StartingOfGame>(),
          kindSpec<MenuInit>(),
          kindSpec<Title>(),
          kindSpec<StartBtn>(),
          kindSpec<LeaderboardBtn>(),
          kindSpec<OptionsBtn>(),
          kindSpec<SpartanCliff>(),
          kindSpec<MenuSpartan>(),
          kindSpec<MenuCliff1>(),
          kindSpec<MenuCliff2>(),
          kindSpec<Rope1>(),
          kindSpec<Rope2>(),
          kindSpec<MenuClouds1>(),
          kindSpec<MenuClouds2>(),
          kindSpec<Water1>(),
          kindSpec<Water2>(),
          kindSpec<Boat>(),
          kindSpec<Boat3>(),
          kindSpec<Boat2>(),
          kindSpec<LeftButton>(),
          kindSpec<RightButton>(),
          kindSpec<BackButton>(),
          kindSpec<MenuCoinCount>(),
          kindSpec<SelectCharacter>(),
          kindSpec<SelectStats>(),
          kindSpec<SelectButton>(),
          kindSpec<SelectTheMap>(),
          kindSpec<LeftButtonMap>(),
          kindSpec<RightButtonMap>(),
          kindSpec<BackButtonMap>(),
          kindSpec<SelectMap>(),
          kindSpec<BuyPower250>(),
          kindSpec<BuyPower200>(),
          kindSpec<BuyPower150>(),
          kindSpec<PowerUpPanel>(),
          kindSpec<Begin>(),
          kindSpec<BackButtonPower>(),
          kindSpec<SoundLevelOptions>(),
          kindSpec<MusicLevelOptions>(),
          kindSpec<Controls>(),
          kindSpec<BackButtonOptions>(),
      },
      kPlannedKinds);
  return kinds;
}

}  // namespace hop::game
