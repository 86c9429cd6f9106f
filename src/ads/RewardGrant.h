#pragma once

// What an armed reward pays once its video is watched, and its paying through a manager's own
// grant operations (addSingleHint, addMultiHint, addEnergy, addTimePack).
enum class RewardGrant { SingleHint, MultiHint, Energy, TimePack };

template <class Manager>
void payGrant(Manager& manager, RewardGrant grant, int amount) {
    switch (grant) {
        case RewardGrant::SingleHint:
            manager.addSingleHint(amount);
            break;
        case RewardGrant::MultiHint:
            manager.addMultiHint(amount);
            break;
        case RewardGrant::Energy:
            manager.addEnergy(amount);
            break;
        case RewardGrant::TimePack:
            manager.addTimePack(amount);
            break;
    }
}
