// A world with one empty canvas, and a driver to touch it with.
#pragma once

#include "content/ui/touch_kit.h"
#include "drive/driver.h"
#include "engine/input/input.h"
#include "support/world_test.h"

namespace Drevolt {

class InterfaceTest : public WorldTest {
protected:
    void Do(std::initializer_list<std::string_view> commands) {
        for (const std::string_view command : commands)
            driver.Execute(command);
    }
    void Send(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }
    void TapAt(Vec2 position) {
        Send(InputEvent::FingerDown(0, position));
        Send(InputEvent::FingerUp(0, position));
    }
    /// The number of times that the signal is emitted from now on.
    template <class... Args> const int& Count(Signal<Args...>& signal) {
        int& count = *counts_.emplace_back(std::make_unique<int>());
        signal.Subscribe(&driver, [&count](Args...) { ++count; });
        return count;
    }

    Canvas& canvas = Ui::MakeCanvas(Object::Create("Screen"));

private:
    std::vector<std::unique_ptr<int>> counts_;

protected:
    Driver driver;
};

} // namespace Drevolt
