#pragma once
// The program's heap and the system.

// Hands the heap's free memory back to the system. Blocks freed between others in use stay
// counted against the program until asked for: large readers and writers that free much while
// they work call this now and then.
void GiveFreedHeapBack();
