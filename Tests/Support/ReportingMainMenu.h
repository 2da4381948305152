#pragma once
#include "Tests/Support/IdleState.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline constexpr char REPORTING_MAIN_MENU[] = "MainMenuState";

// The main menu's stand-in for a whole-run test whose program does not link the menus: a
// discipline ends its event by switching to the main menu, and the stand-in ends the run
// there, the test's report on standard error (which the death test matches) and its exit
// code as the process's. What the report tells is gathered while the discipline still runs
// (or read at the stand-in's start, such as the profile the event saved).
//   std::string Reported() { return raceReport; }
//   const FactoryRegister<GameState, ReportingMainMenu<&Reported, RACE_OVER>> menuRegister(REPORTING_MAIN_MENU);
template <std::string (*REPORT)(), int EXIT_CODE>
class ReportingMainMenu : public IdleState<REPORTING_MAIN_MENU> {
public:
    bool Init() override {
        std::fprintf(stderr, "%s\n", REPORT().c_str());
        std::_Exit(EXIT_CODE);
    }
};
