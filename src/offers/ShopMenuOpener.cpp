#include "offers/ShopMenuOpener.h"

#include "offers/ShopEvents.h"
#include "ui/NavBarManager.h"
#include "ui/ScrollMenuType.h"

namespace offers {

void ShopMenuOpener::OnClicked() const {
    // Opening the shop screen shows the view (OnShopView) before it is scrolled.
    if (ui::NavBarManager* navBar = ui::NavBarManager::Instance()) navBar->OpenMenu(ui::ScrollMenuType::Shop);
    ShopEvents::OnScrollShopCategory.RaiseIfListened(Category, false);
}

}  // namespace offers
