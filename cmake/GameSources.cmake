# The game's sources: every folder of the program's own, for each build that compiles the game.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/board/*.cpp ${CMAKE_SOURCE_DIR}/cards/*.cpp
    ${CMAKE_SOURCE_DIR}/letters/*.cpp ${CMAKE_SOURCE_DIR}/screen/*.cpp ${CMAKE_SOURCE_DIR}/settings/*.cpp
    ${CMAKE_SOURCE_DIR}/timers/*.cpp ${CMAKE_SOURCE_DIR}/dialogs/*.cpp
    ${CMAKE_SOURCE_DIR}/progress/*.cpp)
