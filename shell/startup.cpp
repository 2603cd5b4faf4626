#include "shell/startup.h"

#include "toolkit/gui/vgm_app.h"

#include <QMainWindow>

int run_program(int argc, char** argv) {
  Vgm_Start(argc, argv);
  int status = 0;
  {
    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Varnok");
    mainWindow.resize(1024, 720);
    mainWindow.show();
    status = Vgm_EventLoop();
  }
  Vgm_Stop();
  return status;
}
