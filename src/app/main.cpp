/*
 * Hands the whole run to RunTarvo, whose answer becomes the exit status.
 */
#include "app/Program.h"

int main(int, char**)
{
    return RunTarvo();
}
