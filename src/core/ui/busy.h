#pragma once
// A handler's busy mark: set while it runs and cleared however it ends, so a tick or
// click that comes in through the events it lets through sees it and stays out.

namespace ui {

class BusyMark {
public:
    explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyMark() { flag_ = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& flag_;
};

} // namespace ui
