#include "app/game.h"

int main() {
    Drevolt::World world({});
    Drevolt::BootGame({});
}
