"""The variants behind the sub-menu icons, in icon order: what each one is and its colours.
Icon n and game resource 2000 + n (3000 + n for the eyeliner and eye-shadow tool skins) are
drawn from the same entry, so the cell and what it puts on the princess always agree.

Counts and order follow content/data/static_icon_res.json (the first half of every list is
free, the rest is bought with coins, so the fancier looks come last).
"""
import catalog

# Hairstyles (icons 1-12): kind = the cut, colours = (light, mid, dark) of the three tones.
HAIR = [
    dict(name="golden waves", kind="waves", colours=("#FFEFA8", "#FFD36B", "#E8A93A"), ornament=("bow", "#FF8FB1")),
    dict(name="chestnut curls", kind="curls", colours=("#D9A27A", "#A86A42", "#7A4628"), ornament=("daisy", "#FFFFFF")),
    dict(name="raven straight with a fringe", kind="straight", colours=("#7D6A9A", "#4E3D6B", "#33264A"), ornament=("star", "#FFC93C")),
    dict(name="strawberry waves", kind="waves", colours=("#FFD0C2", "#FF9E8A", "#E8705E"), ornament=("heart", "#E8457A")),
    dict(name="lilac ringlets", kind="ringlets", colours=("#EEDDFF", "#C9A5F0", "#9C78D0"), ornament=("butterfly", "#9CD2FF")),
    dict(name="mermaid mint waves", kind="mermaid", colours=("#DDFFF1", "#8FE3C8", "#4FBFA0"), ornament=("shell", "#FFC4B6")),
    dict(name="copper big curls", kind="bigcurls", colours=("#FFC08A", "#E8833C", "#B85A24"), ornament=("flower", "#FFE27A")),
    dict(name="silver starlight waves", kind="waves", colours=("#FFFFFF", "#E3E4F5", "#B4B8D8"), stars=True, ornament=("star", "#C9A5F0")),
    dict(name="rose-pink braids", kind="braids", colours=("#FFD6E6", "#FF9CC2", "#E86A9A"), ornament=("bow", "#A37BE0")),
    dict(name="sky-blue straight", kind="straight", colours=("#E6F4FF", "#A8D8FF", "#6FAEE8"), no_fringe_cut=True, ornament=("pearls", "#FFFFFF")),
    dict(name="rainbow waves", kind="waves", colours=("#FFE2EC", "#FFB0C8", "#E87FA8"), rainbow=True, ornament=("bow", "#FFFFFF")),
    dict(name="sunset ombre curls", kind="curls", colours=("#FFF0A8", "#FFB36B", "#FF7FA0"), ombre=True, ornament=("flower", "#FF8FB1")),
]

# Iris colours (icons 13-24): (name, light, mid, dark); galaxy and silver have extras.
EYES = [
    ("sky blue", "#D6F0FF", "#5FB8FF", "#2E6FC4"),
    ("leaf green", "#D8F7C8", "#5CC46A", "#2E7A44"),
    ("cocoa brown", "#F2D2B0", "#A86A42", "#5E3A22"),
    ("violet", "#EADBFF", "#9A6CE8", "#5B36A8"),
    ("honey hazel", "#FFF0B8", "#D6A040", "#8A5E22"),
    ("candy pink", "#FFE0EE", "#FF7FB5", "#C4407A"),
    ("emerald", "#D0FFEC", "#1FBF8A", "#0E6E52"),
    ("lilac", "#F6EEFF", "#C7A6F2", "#8A64C8"),
    ("ruby", "#FFD8DE", "#F04A64", "#9A1E3A"),
    ("gold", "#FFF8C8", "#FFC93C", "#C27A0A"),
    ("ice silver", "#FFFFFF", "#BFD2EA", "#6F86AE"),
    ("galaxy", "#F0D8FF", "#7A4FD0", "#2A2070"),
]

# Eyeliner (icons 25-36) and eye-shadow (icons 37-48) colours: the tool helper's palette, so
# the pen and brush skins match the tool pictures.
EYELINER = list(zip(["black", "brown", "navy", "royal blue", "teal", "green", "purple", "violet", "pink",
                     "hot pink", "red", "gold"], catalog.EYELINER_COLOURS))
EYESHADOW = list(zip(["peach", "coral", "rose", "pink", "lilac", "violet", "sky", "turquoise", "mint", "gold",
                      "bronze", "silver"], catalog.EYESHADOW_COLOURS))

# Tiaras (icons 49-63).
TIARAS = [
    dict(name="silver tiara", kind="tiara", metal="silver", gem="#8FD3FF"),
    dict(name="gold crown", kind="crown", metal="gold", gem="#E8457A"),
    dict(name="flower crown", kind="flowers", petals=["#FF9CC2", "#FFF1B8", "#C9A5F0", "#FF9CC2", "#9EE6B8"]),
    dict(name="pearl tiara", kind="pearls", metal="silver", gem="#FFB3CF"),
    dict(name="ruby heart tiara", kind="hearts", metal="gold", gem="#E8457A"),
    dict(name="star headband", kind="stars", band="#A37BE0", gem="#FFC93C"),
    dict(name="bow headband", kind="bow", band="#FF8FB1", gem="#FF8FB1"),
    dict(name="butterfly tiara", kind="butterflies", metal="silver", gem="#C9A5F0"),
    dict(name="crystal crown", kind="crystal", metal="silver", gem="#BFE6FF"),
    dict(name="rainbow tiara", kind="rainbow", metal="gold", gem="#FF8FB1"),
    dict(name="sapphire tiara", kind="tiara", metal="gold", gem="#3D7FE0"),
    dict(name="little tilted crown", kind="mini", metal="gold", gem="#2EC4B6"),
    dict(name="moon and star tiara", kind="moon", metal="gold", gem="#FFF1B8"),
    dict(name="emerald crown", kind="crown", metal="gold", gem="#1FBF8A"),
    dict(name="unicorn horn", kind="unicorn", metal="gold", gem="#FF9CC2"),
]

# Gowns of the makeover bust (icons 64-82): body, trim and a motif.
GOWNS = [
    dict(name="pink ballgown", body="#FF9CC2", trim="#FFFFFF", neck="sweetheart", motif="pearls", sleeve="puff"),
    dict(name="blue ice gown", body="#9CD2FF", trim="#FFFFFF", neck="round", motif="snow", sleeve="cap"),
    dict(name="sunny yellow dress", body="#FFE27A", trim="#FF9E8A", neck="square", motif="dots", sleeve="puff"),
    dict(name="mint fairy dress", body="#9EE6C8", trim="#FFD1DC", neck="vee", motif="leaves", sleeve="flutter"),
    dict(name="lilac tulle gown", body="#C9A5F0", trim="#FFF1B8", neck="sweetheart", motif="sparkles", sleeve="off"),
    dict(name="red velvet gown", body="#E8455A", trim="#FFC93C", neck="square", motif="gold", sleeve="puff"),
    dict(name="white pearl gown", body="#FBF4FF", trim="#FFC4DA", neck="round", motif="pearls", sleeve="cap"),
    dict(name="rainbow layers", body="#FFB0C8", trim="#FFFFFF", neck="round", motif="rainbow", sleeve="puff"),
    dict(name="starry night gown", body="#5B4FB0", trim="#FFC93C", neck="sweetheart", motif="stars", sleeve="off"),
    dict(name="flower garden dress", body="#FFF1B8", trim="#9EE6B8", neck="square", motif="flowers", sleeve="flutter"),
    dict(name="peach ruffle gown", body="#FFBFA0", trim="#FFFFFF", neck="vee", motif="ruffles", sleeve="puff"),
    dict(name="gold royal gown", body="#FFD66B", trim="#A37BE0", neck="square", motif="gold", sleeve="puff"),
    dict(name="ocean mermaid gown", body="#5FD1C8", trim="#CDE8FF", neck="sweetheart", motif="shells", sleeve="off"),
    dict(name="lavender lace gown", body="#B89CF0", trim="#FFFFFF", neck="round", motif="lace", sleeve="cap"),
    dict(name="cherry blossom gown", body="#FFD1E0", trim="#E8457A", neck="vee", motif="blossom", sleeve="flutter"),
    dict(name="candy stripe dress", body="#FFFFFF", trim="#FF8FB1", neck="square", motif="stripes", sleeve="puff"),
    dict(name="sunset gown", body="#FF9E7A", trim="#FFE27A", neck="sweetheart", motif="sparkles", sleeve="off"),
    dict(name="strawberry milk dress", body="#FFC4D6", trim="#E8457A", neck="round", motif="hearts", sleeve="puff"),
    dict(name="emerald princess gown", body="#3FC48E", trim="#FFC93C", neck="square", motif="gold", sleeve="cap"),
]

# Necklaces of the makeover (icons 83-97) and pendants of the dress-up (icons 142-151).
NECKLACES = [
    dict(name="pearl string", kind="pearls"),
    dict(name="gold heart locket", kind="pendant", metal="gold", shape="locket", gem="#FFC93C"),
    dict(name="silver star", kind="pendant", metal="silver", shape="star", gem="#E6ECFF"),
    dict(name="crystal drop", kind="pendant", metal="silver", shape="drop", gem="#BFE6FF"),
    dict(name="ruby heart", kind="pendant", metal="gold", shape="heart", gem="#E8455A"),
    dict(name="sapphire drop", kind="pendant", metal="gold", shape="drop", gem="#3D7FE0"),
    dict(name="flower garland", kind="garland"),
    dict(name="ribbon choker", kind="choker", band="#FF8FB1", gem="#FFC93C"),
    dict(name="butterfly pendant", kind="pendant", metal="silver", shape="butterfly", gem="#C9A5F0"),
    dict(name="rainbow beads", kind="beads"),
    dict(name="seashell", kind="pendant", metal="gold", shape="shell", gem="#FFC4B6"),
    dict(name="moon pendant", kind="pendant", metal="gold", shape="moon", gem="#FFE27A"),
    dict(name="diamond collar", kind="collar", metal="silver", gem="#DDF3FF"),
    dict(name="bow pendant", kind="pendant", metal="gold", shape="bow", gem="#FF8FB1"),
    dict(name="cherry charm", kind="pendant", metal="gold", shape="cherries", gem="#E8455A"),
]
PENDANTS = [
    dict(name="pearl choker", kind="pearls", choker=True),
    dict(name="emerald drop", kind="pendant", metal="gold", shape="drop", gem="#1FBF8A"),
    dict(name="gold chain heart", kind="pendant", metal="gold", shape="heart", gem="#FFC93C"),
    dict(name="crystal snowflake", kind="pendant", metal="silver", shape="snowflake", gem="#BFE6FF"),
    dict(name="ruby star", kind="pendant", metal="gold", shape="star", gem="#E8455A"),
    dict(name="sapphire bow", kind="pendant", metal="silver", shape="bow", gem="#3D7FE0"),
    dict(name="flower lei", kind="garland", lei=True),
    dict(name="moonstone", kind="pendant", metal="silver", shape="oval", gem="#E3DAFF"),
    dict(name="rainbow gems", kind="beads", gems=True),
    dict(name="diamond riviere", kind="collar", metal="gold", gem="#FFFFFF"),
]

# Earrings (icons 98-107 and their twins 160-169 are the same jewels).
EARRINGS = [
    dict(name="pearl studs", kind="pearl"),
    dict(name="gold hoops", kind="hoop", metal="gold"),
    dict(name="heart drops", kind="drop", shape="heart", gem="#FF7FB5"),
    dict(name="star drops", kind="drop", shape="star", gem="#FFC93C"),
    dict(name="flower studs", kind="flower", gem="#FF9CC2"),
    dict(name="crystal drops", kind="drop", shape="drop", gem="#BFE6FF"),
    dict(name="cherries", kind="cherries", gem="#E8455A"),
    dict(name="butterflies", kind="butterfly", gem="#C9A5F0"),
    dict(name="moons", kind="moon", gem="#FFE27A"),
    dict(name="rainbow crystals", kind="rainbow"),
]

# Dress-up outfits on the full figure (icons 108-121).
OUTFITS = [
    dict(name="rose ballgown", body="#FF9CC2", trim="#FFFFFF", length="long", motif="pearls", neck="sweetheart", sleeve="puff"),
    dict(name="sky princess gown", body="#9CD2FF", trim="#FFFFFF", length="long", motif="snow", neck="round", sleeve="cap"),
    dict(name="lemon party dress", body="#FFE27A", trim="#FF9E8A", length="knee", motif="dots", neck="square", sleeve="puff"),
    dict(name="mint tutu", body="#9EE6C8", trim="#FFD1DC", length="tutu", motif="leaves", neck="vee", sleeve="flutter"),
    dict(name="lavender gown", body="#C9A5F0", trim="#FFF1B8", length="long", motif="sparkles", neck="sweetheart", sleeve="off"),
    dict(name="cherry red gown", body="#E8455A", trim="#FFC93C", length="long", motif="gold", neck="square", sleeve="puff"),
    dict(name="snow white gown", body="#FBF4FF", trim="#FFC4DA", length="long", motif="pearls", neck="round", sleeve="cap"),
    dict(name="rainbow tiered dress", body="#FFB0C8", trim="#FFFFFF", length="knee", motif="rainbow", neck="round", sleeve="puff"),
    dict(name="midnight stars gown", body="#5B4FB0", trim="#FFC93C", length="long", motif="stars", neck="sweetheart", sleeve="off"),
    dict(name="spring blossom dress", body="#FFF1B8", trim="#9EE6B8", length="knee", motif="flowers", neck="square", sleeve="flutter"),
    dict(name="golden queen gown", body="#FFD66B", trim="#A37BE0", length="long", motif="gold", neck="square", sleeve="puff"),
    dict(name="coral mermaid gown", body="#FF9E8A", trim="#CDE8FF", length="mermaid", motif="shells", neck="sweetheart", sleeve="off"),
    dict(name="lilac fairy tutu", body="#D9C7F5", trim="#FFFFFF", length="tutu", motif="sparkles", neck="vee", sleeve="flutter"),
    dict(name="strawberry milk dress", body="#FFC4D6", trim="#E8457A", length="knee", motif="hearts", neck="round", sleeve="puff"),
]

# Shoes (icons 122-131).
SHOES = [
    dict(name="pink ballet flats", kind="flat", colour="#FF9CC2", deco="bow"),
    dict(name="glass slippers", kind="heel", colour="#CDEBFF", deco="sparkle", glass=True),
    dict(name="gold sandals", kind="sandal", colour="#FFC93C", deco="gem"),
    dict(name="red Mary Janes", kind="mary", colour="#E8455A", deco="strap"),
    dict(name="blue bow heels", kind="heel", colour="#7FB8FF", deco="bow"),
    dict(name="white boots", kind="boot", colour="#FFFFFF", deco="pompom"),
    dict(name="lilac sneakers", kind="sneaker", colour="#C9A5F0", deco="laces"),
    dict(name="star slippers", kind="flat", colour="#5B4FB0", deco="star"),
    dict(name="flower sandals", kind="sandal", colour="#9EE6C8", deco="flower"),
    dict(name="rainbow heels", kind="heel", colour="#FFB0C8", deco="rainbow"),
]

# Hair clips and head-dresses of the dress-up (icons 132-141), shown on the head at 0.5.
CLIPS = [
    dict(name="pink bow", kind="bow", colour="#FF8FB1"),
    dict(name="daisy clips", kind="daisies", colour="#FFFFFF"),
    dict(name="star clips", kind="stars", colour="#FFC93C"),
    dict(name="heart headband", kind="hearts", colour="#E8457A", band="#FF8FB1"),
    dict(name="butterfly clips", kind="butterflies", colour="#9CD2FF"),
    dict(name="pearl headband", kind="pearls", colour="#FFF8F2", band="#D9C7F5"),
    dict(name="flower wreath", kind="wreath", colour="#FF9CC2"),
    dict(name="kitty-ear headband", kind="ears", colour="#FFB3CF", band="#A37BE0"),
    dict(name="polka-dot bow", kind="bigbow", colour="#A37BE0"),
    dict(name="rainbow headband", kind="rainbow", colour="#FFFFFF"),
]

# Sunglasses (icons 152-159).
SUNGLASSES = [
    dict(name="pink hearts", shape="heart", frame="#FF5FA0", lens="#FFB3D1"),
    dict(name="gold stars", shape="star", frame="#FFC93C", lens="#FFE9A8"),
    dict(name="round tortoiseshell", shape="round", frame="#C98B5E", lens="#FFD9A0", tortoise=True),
    dict(name="white cat-eye", shape="cateye", frame="#FFFFFF", lens="#C9A5F0"),
    dict(name="blue aviator", shape="aviator", frame="#FFC93C", lens="#7FC4FF"),
    dict(name="rainbow", shape="round", frame="#A37BE0", lens="#FFB0C8", rainbow=True),
    dict(name="daisy", shape="daisy", frame="#FFFFFF", lens="#FFE27A"),
    dict(name="butterfly", shape="butterfly", frame="#2EC4B6", lens="#B8F0EA"),
]

RAINBOW = ["#FF7A8A", "#FFB36B", "#FFE27A", "#8EE09A", "#7FC4FF", "#B28CF0"]
