#include <cstdio>

int main(int argc, char** argv) {
    std::printf("velmora\n");
    return 0;
}
