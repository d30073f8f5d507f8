#pragma once

namespace transport {

// What the pump window asks of the fuel window when it is left with Exit:
// read the pumps again, so that those just added can be picked.
class PumpListLink {
public:
    virtual ~PumpListLink() = default;
    virtual void LoadPump() = 0;
};

} // namespace transport
