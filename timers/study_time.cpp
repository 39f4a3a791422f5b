// The study-time commands in main-loop ticks, 50 to a second.
#include "timers/study_time.h"

#include "common/numbers.h"

int StudyTime::toTicks(int studyTimeCommand) {
    switch (studyTimeCommand) {
        case STUDY_TIME_2_SECONDS: return 2 * TICKS_PER_SECOND;
        case STUDY_TIME_4_SECONDS: return 4 * TICKS_PER_SECOND;
        case STUDY_TIME_6_SECONDS: return 6 * TICKS_PER_SECOND;
        case STUDY_TIME_10_SECONDS: return 10 * TICKS_PER_SECOND;
        case STUDY_TIME_15_SECONDS: return 15 * TICKS_PER_SECOND;
        case STUDY_TIME_30_SECONDS: return 30 * TICKS_PER_SECOND;
        case STUDY_TIME_60_SECONDS: return 60 * TICKS_PER_SECOND;   // no menu item chooses it
        default: return 10 * TICKS_PER_SECOND;
    }
}
