// Gives the shared precompiled headers of executables a program to belong to.
int main()
{
    return 0;
}
