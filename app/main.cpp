// Placeholder until the window side lands.
int main() { return 0; }
