/*
 * Program entry: Run's return value is the process's exit status.
 */
#include "gui/app/app.h"

int main(int argc, char** argv) {
  return korvath::app::Run(argc, argv);
}
