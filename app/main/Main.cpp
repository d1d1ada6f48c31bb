// The game's entry point. The application object comes with the application frame; until then the
// program only proves that everything links.
int main() { return 0; }
