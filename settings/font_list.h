// The Arabic-capable font families found at start-up and the face the player chose.
#pragma once

#include <vector>

class FontList {
public:
    static void addFace(const char* name);
    static void setChosenFace(const char* name);
    static const char* chosenFace();
    static int faceCount();
    static const char* faceAt(int index);
    static void clear();   // for tests
};
