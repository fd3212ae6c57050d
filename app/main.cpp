/*
 * Ends with the option parser's exit code if it gives one, otherwise with the game's.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = parseAppOptions(argc, argv, options)) return *exitCode;
    return GameApp(options).run();
}
