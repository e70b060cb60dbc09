#include "panels/WendoStartup.h"
void WendoContainerStartup() {}
void WendoContainerShutdown() {}
