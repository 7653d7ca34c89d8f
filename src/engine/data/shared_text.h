// A text that is never changed in place, only replaced, so that a worker can be handed it without a copy.
#pragma once

#include <memory>
#include <string>

namespace Drevolt {

class SharedText {
public:
    // Implicit, so that a text is given as to a string.
    SharedText(std::string text = {}) // NOLINT(google-explicit-constructor)
        : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(std::shared_ptr<const std::string> text) // NOLINT(google-explicit-constructor)
        : text_(text ? std::move(text) : std::make_shared<const std::string>()) {}

    const std::string& Text() const { return *text_; }
    /// What a worker keeps, while the owner may go on to another text.
    const std::shared_ptr<const std::string>& Share() const { return text_; }

private:
    std::shared_ptr<const std::string> text_;
};

} // namespace Drevolt
