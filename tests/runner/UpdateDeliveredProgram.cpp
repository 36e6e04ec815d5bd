// A program that the end-to-end update test delivers as an update: started,
// it leaves a mark beside itself ("<program>.started") and ends. It needs
// nothing but the C++ library, so its bytes run wherever they are copied.

#include <fstream>
#include <string>

int main(int, char* argv[])
{
    std::ofstream mark(std::string(argv[0]) + ".started");
    mark << "started\n";
    return mark ? 0 : 1;
}
