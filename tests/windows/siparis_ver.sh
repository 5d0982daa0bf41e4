# siparis_ver WINDOW: with the main window logged in and shown maximised at 1366x768, closes the
# opening advert, searches "FREN", puts the first stock in the basket, picks the delivery, cargo
# kind and carrier, sends the order and confirms both boxes. The places are the window's own
# (its layout is fixed in pixels); a picture is taken at each step when RESIM is set.
siparis_ver() {
  local A="$1"
  xdotool windowactivate --sync "$A" 2>/dev/null; xdotool windowfocus --sync "$A"
  sleep 4
  resim 02-ana
  tus Escape; sleep 1                                   # the opening advert
  xdotool mousemove --sync 200 108 click 1; sleep 0.5   # the search box
  xdotool type --delay 60 FREN; tus Return
  sleep 6
  resim 03-arama
  xdotool mousemove --sync 200 245 click --repeat 2 --delay 120 1   # the first stock
  sleep 4
  resim 04-miktar
  tus Return; sleep 3                                   # "Sipariş ekle"
  xdotool mousemove --sync 165 155 click 1; sleep 4     # the basket tab
  xdotool mousemove --sync 18 507 click 1; sleep 0.5    # "Depodan Teslim"
  xdotool mousemove --sync 175 507 click 1; sleep 0.5   # "Alıcı Ödemeli"
  xdotool mousemove --sync 420 516 click 1; sleep 1     # the carrier
  tus Down; tus Return; sleep 0.5
  resim 05-sepet
  xdotool mousemove --sync 1302 497 click 1; sleep 3    # "Gönder"
  resim 06-onay
  tus Return; sleep 4                                   # "Evet"
  resim 07-gonderildi
  tus Return; sleep 1                                   # "Siparişiniz Gönderildi !"
}
