#include <cstdio>
int main() { std::puts("velastro"); return 0; }
