#pragma once
// One product that an "inapp" edition sells for real money, from the in-app products file:
//   <item name="second_chance" product_id="com.example.nonogram.second_chance" type="consumable"/>
// The purchase back-end fills in availability and prices.
#include <cstdint>
#include <string>

class ZCInAppProduct {
public:
    enum Type : std::int32_t { TYPE_CONSUMABLE = 0, TYPE_NON_CONSUMABLE = 1, TYPE_OTHER = 2 };

    // By the first letter: C or c consumable, N or n non-consumable, anything else (or an
    // empty text) other.
    static Type typeFromText(const std::string& text);

    bool available = false;  // true once the back-end has priced it
    Type type = TYPE_OTHER;
    std::string name;        // the game's name ("second_chance", "pack...", "life...", "error...")
    std::string productId;   // the store's identifier
    std::string displayPrice;
    std::string priceText;
    double price = 0.0;
};
