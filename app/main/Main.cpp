// The game's entry point.
#include <memory>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "app/frame/ShutdownSignals.h"
#include "frontend/GameScreens.h"
#include "frontend/dialogs/PlaybackDialogs.h"

int main(int argc, char** argv) {
  auto app = std::make_unique<Moss::GameApp>();
  Moss::TheGameApp = app.get();
  app->InstallCrashReport();
  app->SetCommandLine(argc, argv);
  app->UseScreenFactory(std::make_unique<Moss::GameScreens>(*app));
  Moss::PlaybackDialog::Offer(*app);

  // From here a SIGTERM ends the program cleanly, even while the box of a bad option is up.
  Moss::InstallShutdownSignals();
  // The options come first: a bad one ends the program, and a screensaver runs beside the game.
  app->ParseCommandLine();
  if (app->Lifecycle().ScreensaverMode()) app->Lifecycle().SetSingleInstance(false);
  // A second copy hands over to the running one before touching anything, the log included; it
  // did what the player asked (the running game comes to the front), so it ends without a failure.
  if (!app->ClaimInstance()) return 0;

  Moss::GameLog& log = Moss::TheGameLog();
  log.SetPath(app->LogPath(), {});
  log.WriteHeader();
  log.Close();

  app->Boot();
  app->Run();
  const int status = app->Lifecycle().ExitCode();
  app.reset();
  return status;
}
