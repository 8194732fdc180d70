#!/usr/bin/env bash
# A CUPS server of the tests' own: cupsd with its configuration, spool, logs and socket in a
# temporary folder, and four queues whose backend writes each job's document to a folder.
# It never reads or changes the system's CUPS set-up. Sourced by test.sh:
#
#   ovane_print_server_start   # exports CUPS_SERVER, OVANE_TEST_QUEUE, OVANE_TEST_QUEUE_OUT,
#                              # OVANE_TEST_GREY_PPD_QUEUE, OVANE_TEST_GREY_DEFAULT_QUEUE,
#                              # OVANE_TEST_COLOUR_QUEUE, or OVANE_TEST_QUEUE_SKIP (why
#                              # there is no server)
#   ovane_print_server_stop    # ends that cupsd and removes its folder
#
# The queues, all writing to OVANE_TEST_QUEUE_OUT:
#   ovane-test       raw, the default queue: no driver file;
#   ovane-gris-ppd   a colour printer whose driver file (PPD) defaults to grey
#                    (*DefaultColorModel: Gray);
#   ovane-gris-file  a colour printer whose driver file defaults to colour and whose queue
#                    defaults to grey (print-color-mode-default=monochrome);
#   ovane-couleur    a colour printer that defaults to colour.
# CUPS hands the PDF that Qt sends to the backend unchanged (the driver file's filter is a
# pass-through), so the tests read the very document the print produced, and the options the
# job carried. cups-pdf is not used: its configuration file is compiled in as
# /etc/cups/cups-pdf.conf, which the tests must not touch.

ovane_print_server_dir=""
ovane_print_server_pid=""

# The backend of the queue: "ovane-pdf:FOLDER" writes job N as FOLDER/job-N.pdf, with its
# title, copies and options in FOLDER/job-N.txt (written first, so a .pdf is always whole).
ovane_print_server_backend() {
  cat <<'EOF'
#!/bin/sh
# Arguments: job-id user title copies options [file]; none: describe the backend.
if [ $# -eq 0 ]; then
  echo 'direct ovane-pdf "Ovane" "Documents des tests"'
  exit 0
fi
out=${DEVICE_URI#ovane-pdf:}
part="$out/.job-$1.part"
if [ $# -ge 6 ]; then cat "$6" >"$part"; else cat >"$part"; fi || exit 1
printf 'title=%s\ncopies=%s\noptions=%s\n' "$3" "$4" "$5" >"$out/job-$1.txt"
mv "$part" "$out/job-$1.pdf"
EOF
}

# The driver file of a colour printer whose colour option defaults to $1 (Gray or RGB). Its
# texts are French, as a French driver's are.
ovane_print_server_ppd() {
  cat <<EOF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: French
*LanguageEncoding: ISOLatin1
*PCFileName: "OVANE.PPD"
*Manufacturer: "Ovane"
*Product: "(Ovane couleur)"
*ModelName: "Ovane couleur"
*ShortNickName: "Ovane couleur"
*NickName: "Ovane couleur"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenGroup: General/Impression
*OpenUI *PageSize/Taille du papier: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Taille du papier: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *ColorModel/Mode de couleur: PickOne
*OrderDependency: 10 AnySetup *ColorModel
*DefaultColorModel: $1
*ColorModel Gray/Niveaux de gris: "<</ProcessColorModel /DeviceGray>>setpagedevice"
*ColorModel RGB/Couleur: "<</ProcessColorModel /DeviceRGB>>setpagedevice"
*CloseUI: *ColorModel
*CloseGroup: General
EOF
}

ovane_print_server_fail() {
  export OVANE_TEST_QUEUE_SKIP="$1"
  echo "Serveur d'impression de test non démarré : $1" >&2
  ovane_print_server_stop
}

ovane_print_server_start() {
  unset OVANE_TEST_QUEUE OVANE_TEST_QUEUE_OUT OVANE_TEST_QUEUE_SKIP OVANE_TEST_GREY_PPD_QUEUE \
    OVANE_TEST_GREY_DEFAULT_QUEUE OVANE_TEST_COLOUR_QUEUE
  local cupsd
  cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  if [ ! -x "$cupsd" ] || ! command -v lpadmin >/dev/null; then
    ovane_print_server_fail "cupsd ou lpadmin introuvable (paquets cups-daemon, cups-client)"
    return 0
  fi
  local d
  d=$(mktemp -d "${TMPDIR:-/tmp}/ovane-cups.XXXXXX") || {
    ovane_print_server_fail "dossier temporaire impossible à créer"
    return 0
  }
  ovane_print_server_dir=$d
  mkdir -p "$d/etc/ppd" "$d/etc/ssl" "$d/spool/tmp" "$d/cache" "$d/state" "$d/log" \
    "$d/bin/backend" "$d/out"
  # The helpers and filters of the system, our own backend.
  local part
  for part in daemon filter notifier; do
    ln -s "/usr/lib/cups/$part" "$d/bin/$part"
  done
  ovane_print_server_backend >"$d/bin/backend/ovane-pdf"
  # Mode 0700: cupsd runs the backend as its own user rather than as "lp".
  chmod 0700 "$d/bin/backend/ovane-pdf"

  # As root, cupsd runs filters as "lp"; as anyone else, as that user.
  local run_as="User $(id -un)
Group $(id -gn)"
  if [ "$(id -u)" -eq 0 ]; then
    run_as="User lp
Group lp
SystemGroup root"
  fi
  cat >"$d/cupsd.conf" <<EOF
Listen $d/cups.sock
LogLevel warn
Browsing Off
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
  cat >"$d/cups-files.conf" <<EOF
ServerRoot $d/etc
ServerBin $d/bin
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
ServerKeychain $d/etc/ssl
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/printcap
CreateSelfSignedCerts no
$run_as
EOF
  "$cupsd" -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/cupsd.out" 2>&1 &
  ovane_print_server_pid=$!

  export CUPS_SERVER="$d/cups.sock"
  local i
  for i in $(seq 50); do
    [ -S "$d/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break
    if ! kill -0 "$ovane_print_server_pid" 2>/dev/null; then
      ovane_print_server_pid=""
      break
    fi
    sleep 0.1
  done
  if [ -z "$ovane_print_server_pid" ] || ! lpstat -r >/dev/null 2>&1; then
    ovane_print_server_fail "cupsd ne démarre pas ($(tail -q -n 3 "$d/log/error_log" "$d/log/cupsd.out" 2>/dev/null | tr '\n' ' '))"
    unset CUPS_SERVER
    return 0
  fi
  ovane_print_server_ppd Gray >"$d/gris.ppd"
  ovane_print_server_ppd RGB >"$d/couleur.ppd"
  # lpadmin warns on stderr that driver files are deprecated; only a failure counts.
  local erreur
  if ! erreur=$(lpadmin -p ovane-test -E -v "ovane-pdf:$d/out" 2>&1 && lpadmin -d ovane-test 2>&1 &&
    lpadmin -p ovane-gris-ppd -E -v "ovane-pdf:$d/out" -P "$d/gris.ppd" 2>&1 &&
    lpadmin -p ovane-gris-file -E -v "ovane-pdf:$d/out" -P "$d/couleur.ppd" \
      -o print-color-mode-default=monochrome 2>&1 &&
    lpadmin -p ovane-couleur -E -v "ovane-pdf:$d/out" -P "$d/couleur.ppd" 2>&1); then
    ovane_print_server_fail "les files de test ne peuvent pas être créées ($erreur)"
    unset CUPS_SERVER
    return 0
  fi
  export OVANE_TEST_QUEUE=ovane-test
  export OVANE_TEST_GREY_PPD_QUEUE=ovane-gris-ppd
  export OVANE_TEST_GREY_DEFAULT_QUEUE=ovane-gris-file
  export OVANE_TEST_COLOUR_QUEUE=ovane-couleur
  export OVANE_TEST_QUEUE_OUT="$d/out"
}

ovane_print_server_stop() {
  if [ -n "$ovane_print_server_pid" ]; then
    kill "$ovane_print_server_pid" 2>/dev/null || true
    wait "$ovane_print_server_pid" 2>/dev/null || true
    ovane_print_server_pid=""
  fi
  if [ -n "$ovane_print_server_dir" ]; then
    rm -rf "$ovane_print_server_dir"
    ovane_print_server_dir=""
  fi
  return 0
}
