// The game's entry point.
#include <memory>

#include "app/GameApp.h"
#include "app/frame/GameLog.h"
#include "app/frame/ShutdownSignals.h"
#include "frontend/GameScreens.h"

int main(int argc, char** argv) {
  auto app = std::make_unique<Moss::GameApp>();
  Moss::TheGameApp = app.get();
  app->SetCommandLine(argc, argv);
  app->UseScreenFactory(std::make_unique<Moss::GameScreens>(*app));

  // A second copy hands over to the running one before touching anything, the log included.
  if (!app->ClaimInstance()) return 1;

  Moss::GameLog& log = Moss::TheGameLog();
  log.SetPath(app->LogPath(), {});
  log.WriteHeader();
  log.Close();

  Moss::InstallShutdownSignals();
  app->Boot();
  app->Run();
  const int status = app->ExitCode;
  app.reset();
  return status;
}
