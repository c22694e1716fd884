/*
 * Checks the shop's events one by one: raising without a listener returns false, raising with one
 * returns true and passes the arguments on. Each listener appends its own piece to a shared text,
 * so a single comparison covers the values, the order and any stray call.
 */
#include <string>

#include <gtest/gtest.h>

#include "offers/ShopEvents.h"

using offers::ShopEvents;
using offers::ShopViewCategory;

namespace {

// A raiser that finds nobody listening raises nothing; once a listener is there it hears the
// arguments as given.
TEST(ShopEventsTest, EachEventReachesItsListenersOnly) {
    struct Heard {
        std::string Text;
    } heard;
    Heard* out = &heard;
    // Holds only if earlier tests in the process left no listener on these events.
    EXPECT_FALSE(ShopEvents::OnShopView.RaiseIfListened(true));
    EXPECT_FALSE(ShopEvents::OnScrollShopCategory.RaiseIfListened(ShopViewCategory::Soft, true));
    EXPECT_FALSE(ShopEvents::OnSoftAnim.RaiseIfListened(3));
    EXPECT_FALSE(ShopEvents::OnHardAnim.RaiseIfListened(3));
    EXPECT_FALSE(ShopEvents::OnDealBought.RaiseIfListened("deal"));

    // The pointer serves both as the key for unsubscribing and as the way to the text.
    ShopEvents::OnShopView.Subscribe(out, [out](bool shown) { out->Text += shown ? "shown;" : "left;"; });
    ShopEvents::OnScrollShopCategory.Subscribe(out, [out](ShopViewCategory category, bool animated) {
        out->Text += std::to_string(static_cast<int>(category)) + (animated ? " animated;" : " at once;");
    });
    ShopEvents::OnSoftAnim.Subscribe(
        out, [out](int icons) { out->Text += "soft " + std::to_string(icons) + ";"; });
    ShopEvents::OnHardAnim.Subscribe(
        out, [out](int icons) { out->Text += "hard " + std::to_string(icons) + ";"; });
    ShopEvents::OnDealBought.Subscribe(out, [out](const std::string& id) { out->Text += id + ";"; });

    EXPECT_TRUE(ShopEvents::OnShopView.RaiseIfListened(false));
    EXPECT_TRUE(ShopEvents::OnScrollShopCategory.RaiseIfListened(ShopViewCategory::Hard, false));
    EXPECT_TRUE(ShopEvents::OnSoftAnim.RaiseIfListened(5));
    EXPECT_TRUE(ShopEvents::OnHardAnim.RaiseIfListened(7));
    EXPECT_TRUE(ShopEvents::OnDealBought.RaiseIfListened("starter_pack"));
    // The arguments differ from those of the unheard raises above, so a late delivery would show
    // as "shown;" or "soft 3;".
    EXPECT_EQ(heard.Text, "left;2 at once;soft 5;hard 7;starter_pack;");

    // The listeners point at a local, so they must be gone before it leaves scope.
    ShopEvents::OnShopView.Unsubscribe(out);
    ShopEvents::OnScrollShopCategory.Unsubscribe(out);
    ShopEvents::OnSoftAnim.Unsubscribe(out);
    ShopEvents::OnHardAnim.Unsubscribe(out);
    ShopEvents::OnDealBought.Unsubscribe(out);
    EXPECT_FALSE(ShopEvents::OnDealBought.HasListeners());
}

}  // namespace
