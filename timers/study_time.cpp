// The study-time commands in main-loop ticks, 50 to a second.
#include "timers/study_time.h"

int StudyTime::toTicks(int studyTimeCommand) {
    switch (studyTimeCommand) {
        case 9060: return 100;    // 2 seconds
        case 9061: return 200;    // 4 seconds
        case 9062: return 300;    // 6 seconds
        case 9063: return 500;    // 10 seconds
        case 9064: return 750;    // 15 seconds
        case 9065: return 1500;   // 30 seconds
        case 9066: return 3000;   // 60 seconds; no menu item chooses it
        default: return 500;
    }
}
