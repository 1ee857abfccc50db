// Entry point. The screens and the main loop are being built; until then the program
// starts and ends at once.
int main(int, char**)
{
    return 0;
}
