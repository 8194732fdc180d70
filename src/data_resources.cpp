// The files of data/ are compiled into the programs as Qt resources under ":/data/".
