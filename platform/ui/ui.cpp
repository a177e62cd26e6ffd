/*
 * Registers the toolkit's component types under the names that templates use for them. The lists
 * and grids of recycling_view.h are not among them: they are abstract until a view derives from
 * them and names its templates.
 */
#include "platform/ui/ui.h"

#include "platform/scene/component_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input/event_system.h"
#include "platform/ui/input/pointer_listener.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll/scroll_view.h"
#include "platform/ui/scroll/scroller.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image.h"
#include "platform/ui/widgets/input_field.h"

namespace tf {

// The names are part of the data format, as in the "Rect" example of ui_rect.h: changing one here
// breaks the templates that use it.
void RegisterUiComponents() {
    // The one name here that differs from its class.
    RegisterComponent<UiRect>("Rect");
    RegisterComponent<Button>("Button");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<CanvasScaler>("CanvasScaler");
    RegisterComponent<Cutout>("Cutout");
    RegisterComponent<DragListener>("DragListener");
    RegisterComponent<EventSystem>("EventSystem");
    RegisterComponent<Graphic>("Graphic");
    RegisterComponent<GridLayout>("GridLayout");
    RegisterComponent<HorizontalLayout>("HorizontalLayout");
    RegisterComponent<Image>("Image");
    RegisterComponent<InputField>("InputField");
    RegisterComponent<PointerListener>("PointerListener");
    RegisterComponent<RectClip>("RectClip");
    RegisterComponent<Scroller>("Scroller");
    RegisterComponent<ScrollView>("ScrollView");
    RegisterComponent<SizeFitter>("SizeFitter");
    RegisterComponent<Text>("Text");
    RegisterComponent<VerticalLayout>("VerticalLayout");
}

}  // namespace tf
