#include "Tools/SampleDisc/SampleEvents.h"

#include "Game/Disciplines/Events/EventLogic.h"

#include <set>

namespace {

// The gold line of each competition: seconds for races, points for freestyle and curling. The
// slope races share the kilometre of the long run, which a rider takes in about half a minute:
// a clean run at a steady weave through every gate and round the run's bend takes gold at the
// stage of the career its event stands in, a missed gate (its penalty) drops it to silver, and
// a rider who does not steer misses the gates, runs into the crates and off the run where it
// bends, past bronze. The slalom's close gates cost the most time, the sleds' few the least;
// the board's slalom and the toboggan stand in later stages than their kin, so their lines
// stand higher for the same run.
constexpr float GOLD_LINES[COMPETITION_COUNT] = {
    35.75f, 31.5f, 900.0f, 29.0f, 37.25f, 31.5f, 850.0f, 29.0f, 27.5f, 28.0f, 74.0f, 8.0f, 235.0f, 0.0f,
};

bool WinsHigh(CompetitionType competition) {
    return competition == SKIING_FREESTYLE || competition == SNOWBOARDING_FREESTYLE ||
           competition == CURLING_COMPETITION;
}

// Silver and bronze lie a step behind gold, the board's lines another step; later stages ask
// for a little more.
CareerRanking Ranking(CompetitionType competition, bool balanceBoard, int stage) {
    const bool high = WinsHigh(competition);
    const float step = high ? -0.2f : 0.07f;
    const float gold = GOLD_LINES[competition] * (1.0f + (balanceBoard ? step : 0.0f)) *
                       (1.0f - (high ? -0.03f : 0.01f) * static_cast<float>(stage));
    CareerRanking ranking;
    for (int medal = 0; medal < 3; ++medal) {
        ranking.scores[medal] = gold * (1.0f + step * static_cast<float>(medal));
    }
    return ranking;
}

void FillStages(EventLogic& logic) {
    for (int s = 0; s < 6; ++s) {
        CareerEventGroup& stage = logic.GetStage(static_cast<unsigned int>(s));
        for (int e = 0; e < 3; ++e) {
            const int index = SampleEvents::STAGES[s][e];
            const CompetitionType competition = logic.GetEvents()[index].competitionType;
            stage.eventIndex[e] = index;
            stage.wiiMoteRanking[e] = Ranking(competition, false, s);
            stage.balanceBoardRanking[e] = Ranking(competition, true, s);
        }
    }
}

void FillLostEvents(EventLogic& logic) {
    std::set<int> listed;
    for (const auto& stage : SampleEvents::STAGES) {
        listed.insert(std::begin(stage), std::end(stage));
    }
    for (int index = 0; index < static_cast<int>(logic.GetEvents().size()); ++index) {
        if (listed.count(index) == 0) {
            const CompetitionType competition = logic.GetEvents()[index].competitionType;
            logic.GetLostEvents(false)[index] = Ranking(competition, false, 0);
            logic.GetLostEvents(true)[index] = Ranking(competition, true, 0);
        }
    }
}

void FillEventValues(EventLogic& logic) {
    for (unsigned int t = 0; t < 7; ++t) {
        for (int slot = 0; slot < 4; ++slot) {
            logic.GetTournament(t).eventIndex[slot] = SampleEvents::TOURNAMENTS[t][slot];
        }
    }
    for (unsigned int index = 0; index < logic.GetEvents().size(); ++index) {
        DisciplineEvent& event = *logic.GetEventByIndex(index);
        // A result at the bronze line makes the player content.
        event.SetHappyScore(Ranking(event.competitionType, false, 0).scores[EventLogic::MEDAL_BRONZE], false);
        event.SetHappyScore(Ranking(event.competitionType, true, 0).scores[EventLogic::MEDAL_BRONZE], true);
        event.raceTimeDelay = event.competitionType == CURLING_COMPETITION ? 1.0f : 3.0f;
    }
    for (int c = 0; c < COMPETITION_COUNT; ++c) {
        const CompetitionType competition = static_cast<CompetitionType>(c);
        const bool race = !WinsHigh(competition) && competition != NO_COMPETITION;
        logic.displayFormats[c] = race ? Highscore::DISPLAYFORMAT_TIME : Highscore::DISPLAYFORMAT_INT;
        logic.highestWins[c] = race ? 1 : 0;
    }
}

}  // namespace

void SampleEvents::Fill(EventLogic& logic) {
    FillStages(logic);
    FillLostEvents(logic);
    FillEventValues(logic);
}
