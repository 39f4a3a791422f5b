// A temporary folder that holds the settings store, and in its data/ the user's data files, for the life of the object.
#pragma once

#include <string>

class TempSettingsFolder {
public:
    TempSettingsFolder();    // makes the folder and points the settings store at it
    ~TempSettingsFolder();   // points the store back at its default folder and removes the folder with its files
    TempSettingsFolder(const TempSettingsFolder&) = delete;
    TempSettingsFolder& operator=(const TempSettingsFolder&) = delete;

    const std::string& path() const { return folderPath; }

private:
    std::string folderPath;
};
