// The study-time commands in main-loop ticks (50 to a second).
#pragma once

class StudyTime {
public:
    static int toTicks(int studyTimeCommand);
};
