#pragma once
// The library's start-up and shut-down (registered as one unit with the host runtime).
void WendoLibraryStartup();
void WendoLibraryShutdown();
// The global container's part of them (item containers).
void WendoContainerStartup();
void WendoContainerShutdown();
