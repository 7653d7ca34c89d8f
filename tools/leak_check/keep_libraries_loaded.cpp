// Preloaded by ./test --sanitize. The leak check runs as the process ends, and reads only memory that is still mapped:
// once the graphics driver or any other library is unloaded, what its globals held reads as lost, with no name to go
// by. Keeping every library loaded leaves the check able to tell their memory from ours.

extern "C" int dlclose(void*) { return 0; }
