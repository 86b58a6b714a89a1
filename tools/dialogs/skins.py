#!/usr/bin/env python3
"""Writes the skin gallery, the skin celebration and the limited skin offer, with the gallery's
five cell templates (Dialogs/charactor, manUnlock, limitedSkin; Prefabs/Skins/Item*).

Run from the repository root: python3 tools/dialogs/skins.py
"""
import json
import os

RES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources")


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None, stretch=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r["anchorMin"], r["anchorMax"] = list(stretch[0]), list(stretch[1])
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite=None, color=None, ray=False, **extra):
    c = {"type": "Image", "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color="#ffffff", outline=0, bold=True, align=4, key=None):
    t = {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0,
         "alignment": align, "color": color, "raycastTarget": False,
         "resizeTextForBestFit": True, "resizeTextMinSize": 10, "resizeTextMaxSize": size}
    if outline:
        t["outlineWidth"] = outline
        t["outlineColor"] = "#26233a"
    comps = [t]
    if key:
        comps.append({"type": "LocalizationText", "key": key})
    return comps


def node(name, comps, children=None, oid=None, active=True):
    n = {"name": name, "components": comps}
    if oid:
        n["id"] = oid
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, size, pos, value, font, key=None, color="#ffffff", outline=3, oid=None):
    return node(name, [rect(size, pos)] + text(value, font, color, outline, key=key), oid=oid)


def button(name, size, pos, sprite, calls, children=None, oid=None, extra=None, active=True):
    comps = [rect(size, pos), image(sprite, ray=True), {"type": "Button", "onClick": calls},
             {"type": "ButtonSound"}]
    comps += extra or []
    return node(name, comps, children, oid=oid, active=active)


def dialog_root(kind_name, kind, component, frame_size, frame_children, extra_children=()):
    return {
        "name": "Dialog_" + kind_name,
        "components": [
            rect((0, 0), stretch=((0, 0), (1, 1))),
            {"type": "Canvas", "sortingOrder": 100},
            {"type": "CanvasGroup"},
            {"type": "Animator", "controller": "Dialogs/DialogAnimator", "updateMode": 2},
            dict({"type": component[0], "dialogType": kind,
                  "hidingAnimation": "Dialogs/DialogAnimator#hide"}, **component[1]),
        ],
        "children": [
            node("Shade", [rect((0, 0), stretch=((0, 0), (1, 1))),
                           image(color=[0, 0, 0, 0.6], ray=True)]),
            node("Frame", [rect(frame_size), image("Sprites/UI/panel", imageType=1)],
                 frame_children),
        ] + list(extra_children),
    }


def header(title_key, title, frame_h):
    return node("Header", [rect((440, 96), (0, frame_h / 2 - 10)),
                           image("Sprites/UI/panel_header", imageType=1)],
                [label("Title", (380, 64), (0, 4), title, 40, key=title_key, outline=4)])


def close_button(frame_w, frame_h):
    return button("BtnClose", (88, 88), (frame_w / 2 - 20, frame_h / 2 - 20), "Sprites/UI/btn_close",
                  [{"method": "Close"}])


# ---- gallery cells -------------------------------------------------------------------------

CELL = (150, 172)


def cell(kind, fields, body):
    comps = [rect(CELL), image("Sprites/UI/skin_cell_normal", ray=True, imageType=1),
             {"type": "Button"}, {"type": "ButtonSound"},
             dict({"type": kind, "manImg": "#thumb", "lockedObj": "#locked",
                   "unlockedObj": "#unlocked", "inUseObj": "#inUse",
                   "normal": "Sprites/UI/skin_cell_normal",
                   "unlocked": "Sprites/UI/skin_cell_unlocked",
                   "inUse": "Sprites/UI/skin_cell_inuse"}, **fields)]
    children = [
        node("Thumb", [rect((116, 116), (0, 18)), image("Man/man0/shortcut")], oid="thumb"),
        node("InUse", [rect(CELL)], [
            node("Check", [rect((40, 40), (52, 64)), image("Sprites/UI/icon_check")]),
            label("Label", (130, 34), (0, -62), "IN USE", 22, key="skin_in_use"),
        ], oid="inUse", active=False),
        node("Unlocked", [rect(CELL)], oid="unlocked", active=False),
        node("Locked", [rect(CELL)], body, oid="locked"),
    ]
    return {"name": kind, "components": comps, "children": children}


def lock_badge():
    return node("Lock", [rect((34, 38), (52, 62)), image("Sprites/UI/lock")])


def coin_cell():
    return cell("CharactorItemCoin", {"priceTxt": "#price"}, [
        lock_badge(),
        node("Coin", [rect((32, 32), (-40, -62)), image("Sprites/UI/coin_small")]),
        label("Price", (90, 34), (14, -62), "0", 24, oid="price"),
    ])


def source_cell(kind, key, word):
    return cell(kind, {}, [lock_badge(), label("Source", (136, 34), (0, -62), word, 18, key=key)])


def progress_cell(kind, key, word):
    return cell(kind, {"progressTxt": "#progressTxt", "progressImg": "#progressFill"}, [
        lock_badge(),
        label("Source", (146, 30), (0, -46), word, 16, key=key),
        node("Bar", [rect((128, 20), (0, -72)), image("Sprites/UI/progress_bg", imageType=1)], [
            node("Fill", [rect((0, 0), stretch=((0, 0), (1, 1))),
                          image("Sprites/UI/progress_fill", imageType=3, fillMethod=0,
                                fillAmount=0)], oid="progressFill"),
            label("Text", (120, 20), (0, 0), "0/0", 16, oid="progressTxt", outline=2),
        ]),
    ])


# ---- the gallery ---------------------------------------------------------------------------

def charactor():
    w, h = 680, 1160
    promote = node("Promote", [rect((600, 210), (0, 400)),
                               image("Sprites/UI/panel_inner", imageType=1),
                               {"type": "CharactorItemPromoteTop", "shortCut": "#promoteShort",
                                "price": "#promotePrice", "timeLeft": "#promoteTime"}], [
        node("Shine", [rect((230, 230), (-190, 0)), image("Sprites/UI/shine"),
                       {"type": "UIRotate", "speed": 30}]),
        node("Man", [rect((180, 180), (-190, 0))], [
            node("Figure", [rect((180, 180)), image("Man/man0/shortcut")], oid="promoteShort")],
            oid="promoteMan"),
        label("Title", (330, 44), (90, 70), "LIMITED OFFER", 30, key="promote_title",
              color="#ffe066", outline=3),
        label("EndsIn", (150, 34), (20, 24), "Ends in", 22, key="promote_time_left"),
        label("Time", (160, 34), (170, 24), "00:00:00", 24, oid="promoteTime"),
        node("Coin", [rect((36, 36), (-10, -30)), image("Sprites/UI/coin_small")]),
        label("Price", (120, 36), (60, -30), "4000", 26, oid="promotePrice"),
        button("BtnVideo", (150, 64), (180, -50), "Sprites/UI/button_orange", [],
               [node("Icon", [rect((44, 44)), image("Sprites/UI/icon_video")])],
               extra=[{"type": "ButtonVideo", "VideoFrom": "Promote_manUI"}]),
    ], oid="promote")
    view = node("Gallery", [rect((640, 720), (0, -170)), image(color=[1, 1, 1, 0], ray=True),
                            {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": "#grid", "horizontal": False,
                             "vertical": True, "movementType": 1}], [
        node("Grid", [rect((0, 0), stretch=((0, 1), (1, 1)), pivot=(0.5, 1)),
                      {"type": "GridLayoutGroup", "padding": [8, 8, 8, 16],
                       "cellSize": list(CELL), "spacing": [6, 10], "constraint": 1,
                       "constraintCount": 4, "childAlignment": 1},
                      {"type": "ContentSizeFitter", "verticalFit": 2}], oid="grid"),
    ], oid="gallery")
    coins = button("BtnCoins", (200, 60), (-200, 520), "Sprites/UI/button_yellow",
                   [{"method": "onCoinClick"}],
                   [node("Coin", [rect((40, 40), (-64, 2)), image("Sprites/UI/coin_small")]),
                    node("Plus", [rect((36, 36), (74, 2)), image("Sprites/UI/icon_plus")]),
                    label("Label", (110, 40), (6, 2), "SHOP", 24, key="shop_title")])
    return dialog_root("charactor", 12, ("DialogCharactor", {
        "itemTemplates": ["Prefabs/Skins/ItemCoin", "Prefabs/Skins/ItemDaily",
                          "Prefabs/Skins/ItemLottery", "Prefabs/Skins/ItemLevel",
                          "Prefabs/Skins/ItemVideo"],
        "parent": "#grid", "promoteObj": "#promote", "promoteMan": "#promoteMan",
        "gallery": "#gallery"}),
        (w, h), [header("skins_title", "SKINS", h), coins, promote, view, close_button(w, h)])


# ---- the celebration -----------------------------------------------------------------------

def progress_panel(prefix, oid):
    return node(prefix.capitalize() + "Desc", [rect((520, 190), (0, -150)),
                                                image("Sprites/UI/panel_inner", imageType=1)], [
        node("Next", [rect((120, 120), (-190, 0)), image("Man/man0/shortcut")],
             oid=prefix + "Short"),
        label("Desc", (340, 80), (60, 40), "", 24, oid=prefix + "DescTxt"),
        node("Bar", [rect((320, 32), (60, -40)), image("Sprites/UI/progress_bg", imageType=1)], [
            node("Fill", [rect((0, 0), stretch=((0, 0), (1, 1))),
                          image("Sprites/UI/progress_fill", imageType=3, fillMethod=0,
                                fillAmount=0)], oid=prefix + "Fill"),
            label("Text", (300, 30), (0, 0), "0/0", 20, oid=prefix + "ProgressTxt", outline=2),
        ]),
    ], oid=oid, active=False)


def man_unlock():
    w, h = 620, 900
    figure = node("Man", [rect((200, 200), (0, 160))], [
        node("Figure", [rect((200, 200)), image("Man/man0/shortcut")])], oid="man")
    use = button("BtnUseNow", (220, 88), (-120, -340), "Sprites/UI/button_green",
                 [{"method": "onUseNow"}],
                 [label("Label", (190, 60), (0, 4), "USE NOW", 30, key="btn_use_now")],
                 oid="useNow")
    later = button("BtnLater", (220, 88), (120, -340), "Sprites/UI/button_grey",
                   [{"method": "onLater"}],
                   [label("Label", (190, 60), (0, 4), "LATER", 30, key="btn_later")],
                   oid="later")
    return dialog_root("manUnlock", 11, ("DialogManUnlock", {
        "man": "#man", "useNowBtn": "#useNow", "latterBtn": "#later",
        "levelDesc": "#levelDesc", "videoDesc": "#videoDesc",
        "levelDescTxt": "#levelDescTxt", "videoDescTxt": "#videoDescTxt",
        "levelProgressTxt": "#levelProgressTxt", "videoProgressTxt": "#videoProgressTxt",
        "levelProgressImg": "#levelFill", "videoProgressImg": "#videoFill",
        "levelManShortCut": "#levelShort", "videoManShortCut": "#videoShort"}),
        (w, h), [
            header("man_unlock_title", "NEW SKIN!", h),
            node("Shine", [rect((420, 420), (0, 160)), image("Sprites/UI/shine"),
                           {"type": "UIRotate", "speed": 30}]),
            figure,
            label("Desc", (520, 50), (0, -30), "You unlocked a new look!", 28,
                  key="man_unlock_des"),
            progress_panel("level", "levelDesc"),
            progress_panel("video", "videoDesc"),
            use, later,
        ])


# ---- the limited offer ---------------------------------------------------------------------

def limited_skin():
    w, h = 620, 880
    figure = node("Man", [rect((200, 200), (0, 120))], [
        node("Figure", [rect((200, 200)), image("Man/man0/shortcut")])], oid="man")
    video = button("BtnUnlock", (260, 96), (0, -300), "Sprites/UI/button_green",
                   [{"method": "onVideoClick"}],
                   [node("Icon", [rect((52, 52), (-80, 4)), image("Sprites/UI/icon_video")]),
                    label("Label", (150, 60), (30, 4), "FREE", 32, key="btn_free")],
                   extra=[{"type": "ButtonVideo", "VideoFrom": "Promote_dialog"}])
    return dialog_root("limitedSkin", 17, ("DialogLimitedSkin", {"man": "#man"}), (w, h), [
        header("limited_skin_title", "LIMITED SKIN", h),
        node("Shine", [rect((420, 420), (0, 120)), image("Sprites/UI/shine"),
                       {"type": "UIRotate", "speed": 30}]),
        figure,
        label("Desc", (520, 100), (0, -150), "Watch a video and wear this skin for free!", 28,
              key="limited_skin_des"),
        video, close_button(w, h),
    ])


def write(path, obj):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("Prefabs/Skins/ItemCoin", coin_cell())
    write("Prefabs/Skins/ItemDaily", source_cell("CharactorItemDaily", "skin_from_daily",
                                                 "Daily reward"))
    write("Prefabs/Skins/ItemLottery", source_cell("CharactorItemLottery", "skin_from_lottery",
                                                   "Lucky spin"))
    write("Prefabs/Skins/ItemLevel", progress_cell("CharactorItemLevel", "skin_from_level",
                                                   "Pass levels"))
    write("Prefabs/Skins/ItemVideo", progress_cell("CharactorItemVideo", "skin_from_video",
                                                   "Watch videos"))
    write("Dialogs/charactor", charactor())
    write("Dialogs/manUnlock", man_unlock())
    write("Dialogs/limitedSkin", limited_skin())


if __name__ == "__main__":
    main()
