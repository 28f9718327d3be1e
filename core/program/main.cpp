// The Veldaran3 trainer: finds the game "Kov3.exe" running under Wine or Proton
// and edits its party members, money and encounters.
#include "core/program/program.h"

int main(int argc, char** argv) {
  return rt::run_application(argc, argv, trainer::program_header(), trainer::start_routine);
}
