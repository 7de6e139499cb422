// pdf2word-gui: the desktop program.

#include "app/dovrel_app.h"

int main(int argc, char** argv) { return malvo::CDovrelApp::Run(argc, argv); }
