#include "host/host_main.h"

int main(int argc, char** argv)
{
    return velhost::runHost(argc, argv);
}
