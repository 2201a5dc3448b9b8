#pragma once
// Today's progress on one daily task.
#include <nlohmann/json.hpp>

class DailyTaskData {
public:
    DailyTaskData() = default;
    DailyTaskData(int number, bool isClaimed) : number_(number), isClaimed_(isClaimed) {}

    int number() const { return number_; }  // progress count; keeps counting past the target
    void set_number(int value) { number_ = value; }
    bool isClaimed() const { return isClaimed_; }  // the reward was paid
    void set_isClaimed(bool value) { isClaimed_ = value; }

    // {"n": number, "ic": isClaimed}
    nlohmann::ordered_json ToJson() const { return {{"n", number_}, {"ic", isClaimed_}}; }

    bool operator==(const DailyTaskData&) const = default;

private:
    int number_ = 0;
    bool isClaimed_ = false;
};
