#include <iostream>

int main() {
    std::cerr << "foilwright: not built yet\n";
    return 1;
}
