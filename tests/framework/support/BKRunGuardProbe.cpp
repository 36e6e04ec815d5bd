// A client start as the run guard sees it: takes the guard of the key given
// on the command line, prints "running" or "refused" and keeps the guard
// until its standard input closes.

#include "BKRunGuard.h"

#include <QString>

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: BKRunGuardProbe <key>\n";
        return 2;
    }
    BKRunGuard guard(QString::fromLocal8Bit(argv[1]));
    const bool running = guard.fTryToRun();
    std::cout << (running ? "running" : "refused") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return running ? 0 : 1;
}
