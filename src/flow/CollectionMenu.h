#pragma once
// The fighter collection ("Prefabs/UI/CollectionMenu", Menu layer): every fighter that can be had,
// grouped by how it is unlocked, cheapest first, with its state; buying with Zeni or Diamonds,
// watching ads towards a fighter, and the way to the lucky spin for its jackpot fighters. The list
// is built once per menu instance; a page of cards shows it, ten at a time.
#include <string>
#include <vector>

#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class Image;
class TextWidget;
}  // namespace bx
class IRewardedAds;
struct ConfigFighterRecord;
struct FighterUnlock;

class CollectionMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "CollectionMenu";
    static constexpr int kColumns = 5;
    static constexpr int kCardsPerPage = 10;

    // One card slot of the page; it shows the fighter mFighterUIs[first + slot] or is hidden.
    struct FighterCollectionElement {
        bx::GameObject* root = nullptr;
        bx::Image* portrait = nullptr;
        bx::TextWidget* name = nullptr;
        bx::TextWidget* TransLevel = nullptr;  // the number of power levels
        bx::TextWidget* price = nullptr;
        bx::Image* coin = nullptr;
        bx::Image* diamond = nullptr;
        bx::TextWidget* AdsUnlockText = nullptr;
        bx::TextWidget* AdsLabelText = nullptr;
        bx::TextWidget* unlocked = nullptr;  // the "unlocked" marker
        bx::Button* unlockButton = nullptr;
        int shown = -1;  // position in mFighterUIs, -1 when the slot is empty
    };

    bx::TextWidget* ZeniText = nullptr;
    bx::TextWidget* DiamondText = nullptr;
    bx::TextWidget* Title = nullptr;
    bx::TextWidget* PageText = nullptr;
    bx::Button *BackButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr;
    IRewardedAds* ads = nullptr;  // the game's (RewardedAds(), asked each time) unless set

    // Fighter table indices in display order: one card each.
    std::vector<size_t> mFighterUIs;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void UpdateUI() override;
    void OnBack() override;

    int page() const { return page_; }
    int pageCount() const;
    void ShowPage(int page);
    const std::vector<FighterCollectionElement>& slots() const { return slots_; }
    // The card button of the fighter at a display position (it pays, offers an ad or the spin).
    void OnUnlockButton(size_t position);

private:
    IRewardedAds& Ads() const;
    void ShowCard(FighterCollectionElement& card, size_t tableIndex);
    void Unlock(const FighterUnlock& fighter);
    void WatchAdFor(size_t tableIndex);
    const ConfigFighterRecord* Record(size_t tableIndex) const;

    std::vector<FighterCollectionElement> slots_;
    int page_ = 0;
};
