#include "Tools/SampleDisc/SampleEvents.h"

#include "Game/Disciplines/Events/EventLogic.h"

#include <iterator>
#include <set>
#include <vector>

namespace {

// The gold line of each event of the table, by its index, before its career stage asks a
// little more: seconds for races, points for freestyle and curling. A line belongs to the
// course the event runs, not to its competition alone: a competition's two events run two
// courses and stand in different stages (or none), and a line made for the one would hand the
// other its gold for a missed gate, or keep it from a clean run. The slope races share the
// kilometre of the long run, which a rider takes in about half a minute: a clean run at a
// steady weave through every gate and round the run's bend takes gold at the stage its event
// stands in, a missed gate (its penalty) drops it to silver (the sleds' longer penalty to
// bronze), and a rider who does not steer misses the gates, runs into the crates and off the
// run where it bends, past bronze. The slalom's close gates cost the most time, the sleds' few
// the least. The board's slalom on its own run stands in a late stage, so its line stands
// higher for the same run; on the skiers' run it stands in none and asks what the skiers'
// slalom asks. The sleds' mirrored run is ridden no quicker than the run it mirrors but stands
// in a later stage, so its line stands higher, and its stage tightens it to about what the
// tube race asks on the run it mirrors. A bobsled run takes gold only when steered close along
// the ideal line all the way down, steering back hard as soon as it strays (the sled gains
// speed there and brakes off it); one that steers back only gently takes silver, and one that
// is never steered, at about twice gold's time, nothing. The second track's event stands in a
// later stage, so its line stands higher for a run of about the same length.
constexpr float GOLD_LINES[] = {
    29.0f,  29.0f, 31.5f,  31.5f, 35.75f, 35.75f, 900.0f, 29.0f, 29.0f,  31.5f, 31.5f,
    37.25f, 35.75f, 850.0f, 27.5f, 28.25f, 28.0f, 28.25f, 60.5f, 64.0f, 8.0f,  235.0f,
};
static_assert(std::size(GOLD_LINES) == EventLogic::EVENT_COUNT, "a line for every event of the table");

// An event past the table has no line.
float GoldLine(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::size(GOLD_LINES) ? GOLD_LINES[index] : 0.0f;
}

// The competition of the event at the index; none past the events.
CompetitionType CompetitionAt(const EventLogic& logic, int index) {
    const std::vector<DisciplineEvent>& events = logic.GetEvents();
    return index >= 0 && static_cast<std::size_t>(index) < events.size() ? events[static_cast<std::size_t>(index)].competitionType
                                                                         : NO_COMPETITION;
}

bool WinsHigh(CompetitionType competition) {
    return competition == SKIING_FREESTYLE || competition == SNOWBOARDING_FREESTYLE ||
           competition == CURLING_COMPETITION;
}

// Silver and bronze lie a step behind gold, the board's lines another step; later stages ask
// for a little more.
CareerRanking Ranking(const EventLogic& logic, int index, bool balanceBoard, int stage) {
    const bool high = WinsHigh(CompetitionAt(logic, index));
    const float step = high ? -0.2f : 0.07f;
    const float gold = GoldLine(index) * (1.0f + (balanceBoard ? step : 0.0f)) *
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
            stage.eventIndex[e] = index;
            stage.wiiMoteRanking[e] = Ranking(logic, index, false, s);
            stage.balanceBoardRanking[e] = Ranking(logic, index, true, s);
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
            logic.GetLostEvents(false)[index] = Ranking(logic, index, false, 0);
            logic.GetLostEvents(true)[index] = Ranking(logic, index, true, 0);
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
        const int at = static_cast<int>(index);
        event.SetHappyScore(Ranking(logic, at, false, 0).scores[EventLogic::MEDAL_BRONZE], false);
        event.SetHappyScore(Ranking(logic, at, true, 0).scores[EventLogic::MEDAL_BRONZE], true);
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
